-- Accounts registered on a server that admits newcomers only after an administrator's approval
-- wait suspended with awaiting_approval = 1; activating the account clears both.
ALTER TABLE users ADD COLUMN awaiting_approval INTEGER NOT NULL DEFAULT 0 CHECK (awaiting_approval IN (0, 1));

-- Things that happen once per server, claimed by inserting their name: 'first_admin' is the
-- account that became administrator by registering on an empty server. The primary key makes
-- the claim exactly-once even when registrations race on several instances.
CREATE TABLE server_claims (
    name TEXT PRIMARY KEY,
    user_id BIGINT NULL REFERENCES users(id) ON DELETE SET NULL,
    claimed_at TEXT NOT NULL
);

INSERT INTO server_claims (name, user_id, claimed_at)
SELECT 'first_admin', MIN(id), MIN(created_at) FROM users HAVING COUNT(*) > 0;

-- Failed attempts at a secret (sign-in, share passwords) with backoff instead of a lock: after
-- a few free failures, each next attempt must wait longer (next_at, epoch seconds). An attempt
-- is counted before the secret is checked, so concurrent attempts cannot exceed the limit; a
-- success forgives the failures.
CREATE TABLE attempt_limits (
    bucket TEXT PRIMARY KEY,
    failures INTEGER NOT NULL,
    next_at BIGINT NOT NULL,
    last_at BIGINT NOT NULL
);

-- Bytes visitors have deposited through a share (replacements included), against the server's
-- per-share cap.
ALTER TABLE shares ADD COLUMN deposited_bytes BIGINT NOT NULL DEFAULT 0;

-- One delivery at a time per printer address: the claim looks for one in progress.
CREATE INDEX idx_print_jobs_target ON print_jobs (target_url, status);
