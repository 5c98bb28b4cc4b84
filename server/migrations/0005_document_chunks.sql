-- Documents kept in the database (the default with PostgreSQL, so that every server sees every
-- document). A document is split into chunks of at most 512 KiB numbered from 0, all written in
-- one transaction; name is the stored name that files.file_path holds. SQLite servers keep
-- their documents in the data directory and leave this table empty.
CREATE TABLE document_chunks (
    name TEXT NOT NULL,
    seq INTEGER NOT NULL,
    data {{bytes}} NOT NULL,
    PRIMARY KEY (name, seq)
);
