-- Revisions of the stored data, one counter per area, moved by every write to the area's tables
-- (in the writing transaction, so every server instance and every other writer sees them).
-- Listings are tagged with them; `origin` tells this database apart from any other, so that a
-- database made anew never repeats the tags of an old one.
CREATE TABLE data_revisions (
  area TEXT PRIMARY KEY,
  revision BIGINT NOT NULL
);
INSERT INTO data_revisions (area, revision) VALUES ('origin', {{random_bigint}});
INSERT INTO data_revisions (area, revision) VALUES ('workspace', 1);
INSERT INTO data_revisions (area, revision) VALUES ('timers', 1);
INSERT INTO data_revisions (area, revision) VALUES ('shares', 1);
{{revision_function}}
{{revision_trigger folders workspace}}
{{revision_trigger user_default_folders workspace}}
{{revision_trigger task_lists workspace}}
{{revision_trigger tasks workspace}}
{{revision_trigger notes workspace}}
{{revision_trigger binders workspace}}
{{revision_trigger files workspace}}
{{revision_trigger folder_items workspace}}
{{revision_trigger users workspace}}
{{revision_trigger time_entries workspace}}
{{revision_trigger time_buckets workspace}}
{{revision_trigger timers timers}}
{{revision_trigger shares shares}}
