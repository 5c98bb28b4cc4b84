// Example bodies of the requests the backend sends to the print agent, shown in the printer guide.
const recipe = {
  recipe_id: 12,
  title: 'Weekly Shop List',
  recipe_url: 'http://localhost:8080/app/recipes?id=12',
  user_id: 1,
  items: [
    { title: 'Buy milk', completed: false },
    { title: 'Chop onions', completed: true },
  ],
}
const note = {
  share_token: 'a1b2c3d4',
  shareable_type: 'note',
  title: 'Meeting notes',
  content: '# Agenda\n- Budget\n- Hiring',
  user_id: 1,
}
const task = {
  share_token: 'e5f6a7b8',
  shareable_type: 'task',
  title: 'Call the supplier',
  completed: false,
  assigned_to: 'Ada',
  due_date: '2025-03-07',
  custom_fields: { Phone: '+39 055 123456' },
  user_id: 1,
}

export const PAYLOAD_EXAMPLES = {
  recipe: JSON.stringify(recipe, null, 2),
  note: JSON.stringify(note, null, 2),
  task: JSON.stringify(task, null, 2),
}
