-- Tarnel data model.
--
-- Written in the subset that SQLite 3.40 and PostgreSQL 15 both accept. The migration
-- runner replaces {{pk}} with the engine's auto-increment primary key, every other id is
-- BIGINT. Date-times are TEXT in ISO 8601 UTC ("2026-12-15T06:07:38Z"), date-only values
-- TEXT "YYYY-MM-DD", booleans INTEGER 0/1, JSON values TEXT, sizes and seconds BIGINT.
-- The code sets every timestamp, no column defaults to the clock.
--
-- Limits: a limit value is an integer, -1 or NULL means unlimited.
--
-- Trash. Folders, task lists, tasks, notes, files and binders carry:
--   deleted_at        NULL while live, set when the row is moved to the trash.
--   trashed_with_type NULL when the row was trashed on its own (it then appears in the trash
--   trashed_with_id   list of its kind), otherwise 'folder' or 'task_list' and the id of the
--                     row whose trash operation swept this one along.
-- A trash operation marks only rows that are still live, restoring a row clears it and every
-- row marked as trashed with it, emptying the trash purges the rows trashed on their own and
-- every row trashed with them. Visible = deleted_at IS NULL.
--
-- Placement. A task list, note, file placeholder, binder, or a task that sits directly in a
-- folder, has exactly one folder_items row (item_type, item_id) giving its folder and its
-- position there. A task inside a task list has no folder_items row: tasks.task_list_id and
-- tasks.position place it. A document inside a binder is a files row with binder_id set and
-- no folder_items row. folder_items.item_id cannot carry a foreign key (it points into one of
-- five tables), so the code removes an entry together with its record.

CREATE TABLE plans (
    id {{pk}},
    name TEXT NOT NULL,
    is_default INTEGER NOT NULL DEFAULT 0 CHECK (is_default IN (0, 1)),
    max_folders INTEGER NULL,
    max_file_size_mb INTEGER NULL,
    max_tasks INTEGER NULL,
    max_notes INTEGER NULL,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL
);

CREATE TABLE users (
    id {{pk}},
    name TEXT NULL,
    email TEXT NOT NULL UNIQUE,
    password_hash TEXT NOT NULL,
    role TEXT NOT NULL CHECK (role IN ('admin', 'member', 'guest')),
    is_suspended INTEGER NOT NULL DEFAULT 0 CHECK (is_suspended IN (0, 1)),
    plan_id BIGINT NULL REFERENCES plans(id) ON DELETE SET NULL,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL
);

CREATE INDEX idx_users_plan ON users (plan_id);

-- Session tokens are random, only their hash is kept.
CREATE TABLE sessions (
    id {{pk}},
    user_id BIGINT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    token_hash TEXT NOT NULL UNIQUE,
    created_at TEXT NOT NULL,
    expires_at TEXT NOT NULL
);

CREATE INDEX idx_sessions_user ON sessions (user_id);
CREATE INDEX idx_sessions_expires ON sessions (expires_at);

-- Per-user key/value settings: thermal_printer_url, custom_priorities, custom_tags, ...
CREATE TABLE user_settings (
    user_id BIGINT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    setting_key TEXT NOT NULL,
    setting_value TEXT NULL,
    updated_at TEXT NOT NULL,
    PRIMARY KEY (user_id, setting_key)
);

-- Per-user overrides of the plan's limits, NULL = the plan's value applies.
CREATE TABLE user_limits (
    user_id BIGINT PRIMARY KEY REFERENCES users(id) ON DELETE CASCADE,
    max_folders INTEGER NULL,
    max_file_size_mb INTEGER NULL,
    max_tasks INTEGER NULL,
    max_notes INTEGER NULL,
    updated_at TEXT NOT NULL
);

-- Fixed-window counters for login and share-password attempts, shared by every instance.
-- bucket names the subject, e.g. 'login:ip:127.0.0.1', 'login:email:a@b.c', 'share:<share id>:<ip>'.
CREATE TABLE rate_limits (
    bucket TEXT PRIMARY KEY,
    window_start TEXT NOT NULL,
    attempts INTEGER NOT NULL
);

CREATE INDEX idx_rate_limits_window ON rate_limits (window_start);

-- Folders are shared by the team. created_by is the user whose usage the folder counts against.
CREATE TABLE folders (
    id {{pk}},
    parent_id BIGINT NULL REFERENCES folders(id) ON DELETE CASCADE,
    title TEXT NOT NULL,
    description TEXT NULL,
    custom_fields TEXT NULL,
    created_by BIGINT NULL REFERENCES users(id) ON DELETE SET NULL,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL,
    deleted_at TEXT NULL,
    trashed_with_type TEXT NULL CHECK (trashed_with_type IN ('folder', 'task_list')),
    trashed_with_id BIGINT NULL
);

CREATE INDEX idx_folders_parent ON folders (parent_id);
CREATE INDEX idx_folders_created_by ON folders (created_by);
CREATE INDEX idx_folders_trashed_with ON folders (trashed_with_type, trashed_with_id);

-- The default folder is a per-user choice (answered as the folder record's is_default).
CREATE TABLE user_default_folders (
    user_id BIGINT PRIMARY KEY REFERENCES users(id) ON DELETE CASCADE,
    folder_id BIGINT NOT NULL REFERENCES folders(id) ON DELETE CASCADE
);

CREATE INDEX idx_user_default_folders_folder ON user_default_folders (folder_id);

CREATE TABLE task_lists (
    id {{pk}},
    title TEXT NOT NULL,
    description TEXT NULL,
    created_by BIGINT NULL REFERENCES users(id) ON DELETE SET NULL,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL,
    deleted_at TEXT NULL,
    trashed_with_type TEXT NULL CHECK (trashed_with_type IN ('folder', 'task_list')),
    trashed_with_id BIGINT NULL
);

CREATE INDEX idx_task_lists_trashed_with ON task_lists (trashed_with_type, trashed_with_id);

-- tags: JSON array of tag records {name, color} or plain names, custom_fields: JSON object.
-- position orders the tasks inside their task list (unused for tasks placed by folder_items).
CREATE TABLE tasks (
    id {{pk}},
    task_list_id BIGINT NULL REFERENCES task_lists(id) ON DELETE CASCADE,
    position INTEGER NOT NULL DEFAULT 0,
    title TEXT NOT NULL,
    description TEXT NULL,
    completed INTEGER NOT NULL DEFAULT 0 CHECK (completed IN (0, 1)),
    completed_at TEXT NULL,
    planned_date TEXT NULL,
    due_date TEXT NULL,
    estimated_minutes INTEGER NOT NULL DEFAULT 0,
    assigned_to BIGINT NULL REFERENCES users(id) ON DELETE SET NULL,
    priority_id TEXT NULL,
    tags TEXT NULL,
    custom_fields TEXT NULL,
    created_by BIGINT NULL REFERENCES users(id) ON DELETE SET NULL,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL,
    deleted_at TEXT NULL,
    trashed_with_type TEXT NULL CHECK (trashed_with_type IN ('folder', 'task_list')),
    trashed_with_id BIGINT NULL
);

CREATE INDEX idx_tasks_list_position ON tasks (task_list_id, position);
CREATE INDEX idx_tasks_assigned_to ON tasks (assigned_to);
CREATE INDEX idx_tasks_created_by ON tasks (created_by);
CREATE INDEX idx_tasks_planned_date ON tasks (planned_date);
CREATE INDEX idx_tasks_due_date ON tasks (due_date);
CREATE INDEX idx_tasks_trashed_with ON tasks (trashed_with_type, trashed_with_id);

CREATE TABLE notes (
    id {{pk}},
    title TEXT NOT NULL,
    content TEXT NULL,
    description TEXT NULL,
    custom_fields TEXT NULL,
    created_by BIGINT NULL REFERENCES users(id) ON DELETE SET NULL,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL,
    deleted_at TEXT NULL,
    trashed_with_type TEXT NULL CHECK (trashed_with_type IN ('folder', 'task_list')),
    trashed_with_id BIGINT NULL
);

CREATE INDEX idx_notes_created_by ON notes (created_by);
CREATE INDEX idx_notes_trashed_with ON notes (trashed_with_type, trashed_with_id);

CREATE TABLE binders (
    id {{pk}},
    title TEXT NOT NULL,
    description TEXT NULL,
    custom_fields TEXT NULL,
    created_by BIGINT NULL REFERENCES users(id) ON DELETE SET NULL,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL,
    deleted_at TEXT NULL,
    trashed_with_type TEXT NULL CHECK (trashed_with_type IN ('folder', 'task_list')),
    trashed_with_id BIGINT NULL
);

CREATE INDEX idx_binders_trashed_with ON binders (trashed_with_type, trashed_with_id);

-- A file is a placeholder in a folder (binder_id NULL, placed by folder_items) or a document
-- inside a binder (binder_id set). It is deposited when file_path is set: file_path is the
-- server-generated name of the stored document under the data directory, never a client's
-- path. uploaded_by is NULL when an outside visitor deposited the document through a share.
CREATE TABLE files (
    id {{pk}},
    binder_id BIGINT NULL REFERENCES binders(id) ON DELETE CASCADE,
    title TEXT NOT NULL,
    description TEXT NULL,
    custom_fields TEXT NULL,
    file_path TEXT NULL,
    filename TEXT NULL,
    file_size BIGINT NOT NULL DEFAULT 0,
    mime_type TEXT NULL,
    uploaded_by BIGINT NULL REFERENCES users(id) ON DELETE SET NULL,
    uploaded_at TEXT NULL,
    created_by BIGINT NULL REFERENCES users(id) ON DELETE SET NULL,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL,
    deleted_at TEXT NULL,
    trashed_with_type TEXT NULL CHECK (trashed_with_type IN ('folder', 'task_list')),
    trashed_with_id BIGINT NULL
);

CREATE INDEX idx_files_binder ON files (binder_id);
CREATE INDEX idx_files_trashed_with ON files (trashed_with_type, trashed_with_id);

-- One entry per item placed directly in a folder, ordered by position within the folder.
CREATE TABLE folder_items (
    id {{pk}},
    folder_id BIGINT NOT NULL REFERENCES folders(id) ON DELETE CASCADE,
    item_type TEXT NOT NULL CHECK (item_type IN ('task', 'task_list', 'note', 'file', 'binder')),
    item_id BIGINT NOT NULL,
    position INTEGER NOT NULL DEFAULT 0,
    created_at TEXT NOT NULL,
    UNIQUE (item_type, item_id)
);

CREATE INDEX idx_folder_items_folder_position ON folder_items (folder_id, position);

-- Public links to one item. token is the public, unguessable part of the link (it must be
-- shown again in the share list, so it is kept as is), password_hash is an Argon2id hash.
CREATE TABLE shares (
    id {{pk}},
    token TEXT NOT NULL UNIQUE,
    user_id BIGINT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    shareable_type TEXT NOT NULL CHECK (shareable_type IN ('folder', 'file', 'binder', 'note', 'task', 'task_list')),
    shareable_id BIGINT NOT NULL,
    can_upload INTEGER NOT NULL DEFAULT 0 CHECK (can_upload IN (0, 1)),
    dropbox_mode INTEGER NOT NULL DEFAULT 0 CHECK (dropbox_mode IN (0, 1)),
    allow_overwrite INTEGER NOT NULL DEFAULT 0 CHECK (allow_overwrite IN (0, 1)),
    password_hash TEXT NULL,
    expires_at TEXT NULL,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL
);

CREATE INDEX idx_shares_user ON shares (user_id);
CREATE INDEX idx_shares_shareable ON shares (shareable_type, shareable_id);

-- Running timers, per user, at most one per user and trackable. Stopping a timer turns it
-- into a time entry and removes the row.
CREATE TABLE timers (
    id {{pk}},
    user_id BIGINT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    trackable_type TEXT NOT NULL CHECK (trackable_type IN ('task', 'folder')),
    trackable_id BIGINT NOT NULL,
    start_time TEXT NOT NULL,
    description TEXT NULL,
    created_at TEXT NOT NULL,
    UNIQUE (user_id, trackable_type, trackable_id)
);

CREATE INDEX idx_timers_trackable ON timers (trackable_type, trackable_id);

-- Recorded work sessions. duration is in seconds, entry_date is the calendar day of
-- start_time in the server's time zone (the key of the daily summary). The entry outlives
-- its author (user_id SET NULL) so that folder budgets keep their consumed time.
CREATE TABLE time_entries (
    id {{pk}},
    user_id BIGINT NULL REFERENCES users(id) ON DELETE SET NULL,
    trackable_type TEXT NOT NULL CHECK (trackable_type IN ('task', 'folder')),
    trackable_id BIGINT NOT NULL,
    start_time TEXT NOT NULL,
    end_time TEXT NOT NULL,
    duration BIGINT NOT NULL DEFAULT 0,
    entry_date TEXT NOT NULL,
    description TEXT NULL,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL
);

CREATE INDEX idx_time_entries_user_date ON time_entries (user_id, entry_date);
CREATE INDEX idx_time_entries_trackable ON time_entries (trackable_type, trackable_id);

-- Hour packs bought for a folder's time budget.
CREATE TABLE time_buckets (
    id {{pk}},
    folder_id BIGINT NOT NULL REFERENCES folders(id) ON DELETE CASCADE,
    seconds_purchased BIGINT NOT NULL,
    notes TEXT NULL,
    purchased_at TEXT NOT NULL,
    created_by BIGINT NULL REFERENCES users(id) ON DELETE SET NULL,
    created_at TEXT NOT NULL
);

CREATE INDEX idx_time_buckets_folder ON time_buckets (folder_id);

-- Saved checklists, per user, with their tasks in basket order.
CREATE TABLE recipes (
    id {{pk}},
    user_id BIGINT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    title TEXT NOT NULL,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL
);

CREATE INDEX idx_recipes_user ON recipes (user_id);

CREATE TABLE recipe_tasks (
    recipe_id BIGINT NOT NULL REFERENCES recipes(id) ON DELETE CASCADE,
    task_id BIGINT NOT NULL REFERENCES tasks(id) ON DELETE CASCADE,
    position INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (recipe_id, task_id)
);

CREATE INDEX idx_recipe_tasks_task ON recipe_tasks (task_id);

-- Persistent print queue. A worker claims a due job by moving it from 'queued' to 'sending'
-- and pushing next_attempt_at forward as a lease, a 'sending' job whose lease has passed
-- (its worker died) may be claimed again. Outcome: 'done', or 'failed' with last_error.
CREATE TABLE print_jobs (
    id {{pk}},
    user_id BIGINT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    source TEXT NOT NULL CHECK (source IN ('recipe', 'share', 'test')),
    payload TEXT NOT NULL,
    target_url TEXT NOT NULL,
    status TEXT NOT NULL CHECK (status IN ('queued', 'sending', 'done', 'failed')),
    attempts INTEGER NOT NULL DEFAULT 0,
    next_attempt_at TEXT NOT NULL,
    last_error TEXT NULL,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL
);

CREATE INDEX idx_print_jobs_due ON print_jobs (status, next_attempt_at);
CREATE INDEX idx_print_jobs_user ON print_jobs (user_id);

-- The plan new accounts receive. Uploads are capped at 20 MB by the server in any case.
INSERT INTO plans (name, is_default, max_folders, max_file_size_mb, max_tasks, max_notes, created_at, updated_at)
VALUES ('Standard', 1, 100, 20, 5000, 1000, '2026-01-01T00:00:00Z', '2026-01-01T00:00:00Z');
