// Generated from server/openapi.yaml by `npm run gen:api`; do not edit.

export interface paths {
    "/api/health": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        /**
         * Liveness and database check
         * @description The server reads its database in the background twice a second; the answer is what the
         *     last read found (503 also when a read has not come back for 3 seconds), so asking often
         *     costs nothing.
         */
        get: {
            parameters: {
                query?: never;
                header?: never;
                path?: never;
                cookie?: never;
            };
            requestBody?: never;
            responses: {
                /** @description The server answers and its database is reachable. */
                200: {
                    headers: {
                        [name: string]: unknown;
                    };
                    content: {
                        "application/json": {
                            /** @enum {string} */
                            status: "ok";
                        };
                    };
                };
                503: components["responses"]["Unavailable"];
            };
        };
        put?: never;
        post?: never;
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/auth/register": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        get?: never;
        put?: never;
        /**
         * Create an account
         * @description The first account of an empty server becomes `admin` (exactly one, even when
         *     registrations race). Later ones follow the server's `--registration` setting:
         *     `approval` (default) creates a `member` that cannot sign in until an administrator
         *     activates it, `open` creates an active `member`, `closed` refuses with 403. Every new
         *     account gets the default plan. Registration does not sign in; `message` says whether
         *     the account awaits approval. The e-mail address is stored lower-cased and trimmed.
         */
        post: {
            parameters: {
                query?: never;
                header?: {
                    /** @description Language of the messages (`en` or `it`). */
                    "Accept-Language"?: components["parameters"]["AcceptLanguage"];
                };
                path?: never;
                cookie?: never;
            };
            requestBody: {
                content: {
                    "application/json": {
                        name?: string | null;
                        /** Format: email */
                        email: string;
                        password: string;
                    };
                };
            };
            responses: {
                /** @description Account created. */
                201: {
                    headers: {
                        [name: string]: unknown;
                    };
                    content: {
                        "application/json": {
                            message: string;
                            user: components["schemas"]["User"];
                        };
                    };
                };
                400: components["responses"]["BadRequest"];
                403: components["responses"]["Forbidden"];
                409: components["responses"]["Conflict"];
                413: components["responses"]["TooLarge"];
                429: components["responses"]["TooManyRequests"];
                507: components["responses"]["StorageFull"];
            };
        };
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/auth/login": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        get?: never;
        put?: never;
        /**
         * Sign in and receive a session token
         * @description Attempts are rate-limited per address and per e-mail. A suspended account, or one
         *     awaiting an administrator's approval, is refused with 403 whether the password is right
         *     or not. The token is returned once; the server keeps only its hash.
         */
        post: {
            parameters: {
                query?: never;
                header?: {
                    /** @description Language of the messages (`en` or `it`). */
                    "Accept-Language"?: components["parameters"]["AcceptLanguage"];
                };
                path?: never;
                cookie?: never;
            };
            requestBody: {
                content: {
                    "application/json": {
                        email: string;
                        password: string;
                    };
                };
            };
            responses: {
                /** @description Signed in. */
                200: {
                    headers: {
                        [name: string]: unknown;
                    };
                    content: {
                        "application/json": {
                            token: string;
                            /** Format: date-time */
                            expires_at?: string;
                            user: components["schemas"]["User"];
                        };
                    };
                };
                400: components["responses"]["BadRequest"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                413: components["responses"]["TooLarge"];
                429: components["responses"]["TooManyRequests"];
                507: components["responses"]["StorageFull"];
            };
        };
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/auth/me": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        /** The signed-in user with their settings */
        get: {
            parameters: {
                query?: never;
                header?: never;
                path?: never;
                cookie?: never;
            };
            requestBody?: never;
            responses: {
                /** @description The current user. */
                200: {
                    headers: {
                        [name: string]: unknown;
                    };
                    content: {
                        "application/json": {
                            user: components["schemas"]["UserWithSettings"];
                        };
                    };
                };
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
            };
        };
        put?: never;
        post?: never;
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/users/settings": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        get?: never;
        put?: never;
        /**
         * Create or replace one setting of the signed-in user
         * @description Keys the client uses: `thermal_printer_url` (trimmed; empty clears it; otherwise an
         *     absolute http or https address, else 400), `custom_priorities` and `custom_tags`
         *     (JSON text). Allowed for every role, guests included.
         */
        post: {
            parameters: {
                query?: never;
                header?: never;
                path?: never;
                cookie?: never;
            };
            requestBody: {
                content: {
                    "application/json": {
                        setting_key: string;
                        setting_value: string | null;
                    };
                };
            };
            responses: {
                /** @description Stored. */
                200: {
                    headers: {
                        [name: string]: unknown;
                    };
                    content: {
                        "application/json": {
                            setting: components["schemas"]["UserSetting"];
                        };
                    };
                };
                400: components["responses"]["BadRequest"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                413: components["responses"]["TooLarge"];
                422: components["responses"]["Unprocessable"];
                507: components["responses"]["StorageFull"];
            };
        };
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/folders": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        /** All folders of the workspace that are not in the trash */
        get: {
            parameters: {
                query?: never;
                header?: never;
                path?: never;
                cookie?: never;
            };
            requestBody?: never;
            responses: {
                /** @description Folder records, ordered by title. */
                200: {
                    headers: {
                        [name: string]: unknown;
                    };
                    content: {
                        "application/json": components["schemas"]["Folder"][];
                    };
                };
                304: components["responses"]["NotModified"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
            };
        };
        put?: never;
        /** Create a folder */
        post: {
            parameters: {
                query?: never;
                header?: never;
                path?: never;
                cookie?: never;
            };
            requestBody: {
                content: {
                    "application/json": {
                        title: string;
                        parent_id?: number | null;
                        description?: string | null;
                        custom_fields?: components["schemas"]["CustomFields"];
                    };
                };
            };
            responses: {
                201: components["responses"]["FolderAnswer"];
                400: components["responses"]["BadRequest"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["ForbiddenOrLimit"];
                413: components["responses"]["TooLarge"];
                422: components["responses"]["Unprocessable"];
                507: components["responses"]["StorageFull"];
            };
        };
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/folders/trash": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        /**
         * Folders moved to the trash on their own
         * @description Subfolders trashed along with a parent are not listed; they return with it.
         */
        get: {
            parameters: {
                query?: never;
                header?: never;
                path?: never;
                cookie?: never;
            };
            requestBody?: never;
            responses: {
                200: components["responses"]["TrashList"];
                304: components["responses"]["NotModified"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
            };
        };
        put?: never;
        post?: never;
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/folders/trash/restore/{id}": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        get?: never;
        put?: never;
        /**
         * Restore a trashed folder with everything trashed along with it
         * @description A folder whose parent no longer exists, or is still in the trash, comes back as a
         *     root folder.
         */
        post: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    id: components["parameters"]["Id"];
                };
                cookie?: never;
            };
            requestBody?: never;
            responses: {
                200: components["responses"]["FolderAnswer"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["ForbiddenOrLimit"];
                404: components["responses"]["NotFound"];
                507: components["responses"]["StorageFull"];
            };
        };
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/folders/trash/empty": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        get?: never;
        put?: never;
        post?: never;
        /**
         * Permanently delete every trashed folder with its subfolders and content
         * @description Everything inside a purged folder goes with it, including items that were trashed on
         *     their own before, and the stored documents of its files.
         */
        delete: {
            parameters: {
                query?: never;
                header?: never;
                path?: never;
                cookie?: never;
            };
            requestBody?: never;
            responses: {
                200: components["responses"]["Purged"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                507: components["responses"]["StorageFull"];
            };
        };
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/folders/{id}": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        /** One folder */
        get: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    id: components["parameters"]["Id"];
                };
                cookie?: never;
            };
            requestBody?: never;
            responses: {
                /** @description The folder record. */
                200: {
                    headers: {
                        [name: string]: unknown;
                    };
                    content: {
                        "application/json": components["schemas"]["Folder"];
                    };
                };
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                404: components["responses"]["NotFound"];
            };
        };
        /**
         * Rename a folder, or save its details
         * @description Two bodies: a rename sends `title` only; the details form sends all fields. Only the
         *     fields present change. `parent_id` may not be the folder itself or one of its
         *     descendants (422). `is_default` true makes the folder the user's default folder, false
         *     clears that choice when it was this folder.
         */
        put: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    id: components["parameters"]["Id"];
                };
                cookie?: never;
            };
            requestBody: {
                content: {
                    "application/json": components["schemas"]["FolderRename"] | components["schemas"]["FolderDetails"];
                };
            };
            responses: {
                200: components["responses"]["FolderAnswer"];
                400: components["responses"]["BadRequest"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                404: components["responses"]["NotFound"];
                413: components["responses"]["TooLarge"];
                422: components["responses"]["Unprocessable"];
                507: components["responses"]["StorageFull"];
            };
        };
        post?: never;
        /** Move a folder to the trash, with its subfolders and content */
        delete: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    id: components["parameters"]["Id"];
                };
                cookie?: never;
            };
            requestBody?: never;
            responses: {
                200: components["responses"]["Success"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                404: components["responses"]["NotFound"];
                507: components["responses"]["StorageFull"];
            };
        };
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/folders/{id}/default": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        get?: never;
        put?: never;
        /** Make the folder the signed-in user's default folder */
        post: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    id: components["parameters"]["Id"];
                };
                cookie?: never;
            };
            requestBody?: never;
            responses: {
                200: components["responses"]["FolderAnswer"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                404: components["responses"]["NotFound"];
                507: components["responses"]["StorageFull"];
            };
        };
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/folders/{id}/items": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        /**
         * The folder's entries in their stored order
         * @description Task lists, notes, file placeholders, binders and tasks placed directly in the folder,
         *     ordered by position. Tasks inside a task list appear only in that list's `tasks`.
         */
        get: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    id: components["parameters"]["Id"];
                };
                cookie?: never;
            };
            requestBody?: never;
            responses: {
                /** @description Folder item records. */
                200: {
                    headers: {
                        [name: string]: unknown;
                    };
                    content: {
                        "application/json": components["schemas"]["FolderItem"][];
                    };
                };
                304: components["responses"]["NotModified"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                404: components["responses"]["NotFound"];
            };
        };
        put?: never;
        post?: never;
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/folders/{id}/items/reorder": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        get?: never;
        put?: never;
        /**
         * Reorder a folder's entries
         * @description `items` lists folder item ids of this folder in their new order. The client may send
         *     only the entries it displays (e.g. the task entries under a filter): the listed entries
         *     take, in the order given, the positions they held between them, and every entry not
         *     listed stays where it was. An id that is not a visible entry of this folder, or an id
         *     given twice, answers 422 and changes nothing.
         */
        post: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    id: components["parameters"]["Id"];
                };
                cookie?: never;
            };
            requestBody: {
                content: {
                    "application/json": {
                        items: number[];
                    };
                };
            };
            responses: {
                200: components["responses"]["Success"];
                400: components["responses"]["BadRequest"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                404: components["responses"]["NotFound"];
                413: components["responses"]["TooLarge"];
                422: components["responses"]["Unprocessable"];
                507: components["responses"]["StorageFull"];
            };
        };
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/folders/{id}/tasks": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        get?: never;
        put?: never;
        /**
         * Create one task, or several at once, in a folder
         * @description Three bodies:
         *     - one task: `title` and the task's optional fields; answers `task`;
         *     - quick bulk add: `titles` (blank titles are skipped) and `task_list_title`;
         *     - wizard: `tasks` (objects with `title`, `estimated_minutes`, `planned_date`,
         *       `due_date`, `assigned_to`) and `task_list_title`.
         *     For the two multi-task bodies a non-blank `task_list_title` creates a new task list in
         *     the folder holding the new tasks; otherwise the tasks are placed directly in the
         *     folder. They answer `tasks` and `task_list` (null without a list). All or nothing:
         *     a limit refusal creates none.
         */
        post: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    id: components["parameters"]["Id"];
                };
                cookie?: never;
            };
            requestBody: {
                content: {
                    "application/json": components["schemas"]["TaskInput"] | components["schemas"]["TaskTitlesInput"] | components["schemas"]["TaskWizardInput"];
                };
            };
            responses: {
                /** @description Created. */
                201: {
                    headers: {
                        [name: string]: unknown;
                    };
                    content: {
                        "application/json": {
                            task?: components["schemas"]["Task"];
                            tasks?: components["schemas"]["Task"][];
                            task_list?: components["schemas"]["TaskList"] | null;
                        };
                    };
                };
                400: components["responses"]["BadRequest"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["ForbiddenOrLimit"];
                404: components["responses"]["NotFound"];
                413: components["responses"]["TooLarge"];
                422: components["responses"]["Unprocessable"];
                507: components["responses"]["StorageFull"];
            };
        };
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/folders/{id}/task-lists": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        get?: never;
        put?: never;
        /** Create a task list in a folder */
        post: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    id: components["parameters"]["Id"];
                };
                cookie?: never;
            };
            requestBody: {
                content: {
                    "application/json": components["schemas"]["TaskListInput"];
                };
            };
            responses: {
                201: components["responses"]["TaskListAnswer"];
                400: components["responses"]["BadRequest"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                404: components["responses"]["NotFound"];
                413: components["responses"]["TooLarge"];
                507: components["responses"]["StorageFull"];
            };
        };
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/folders/{folderId}/notes": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        get?: never;
        put?: never;
        /** Create a note in a folder */
        post: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    folderId: components["parameters"]["FolderId"];
                };
                cookie?: never;
            };
            requestBody: {
                content: {
                    "application/json": {
                        title: string;
                        description?: string | null;
                        content?: string | null;
                    };
                };
            };
            responses: {
                201: components["responses"]["NoteAnswer"];
                400: components["responses"]["BadRequest"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["ForbiddenOrLimit"];
                404: components["responses"]["NotFound"];
                413: components["responses"]["TooLarge"];
                422: components["responses"]["Unprocessable"];
                507: components["responses"]["StorageFull"];
            };
        };
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/folders/{folderId}/files": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        get?: never;
        put?: never;
        /** Create an empty file placeholder in a folder */
        post: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    folderId: components["parameters"]["FolderId"];
                };
                cookie?: never;
            };
            requestBody: {
                content: {
                    "application/json": components["schemas"]["DocumentInput"];
                };
            };
            responses: {
                201: components["responses"]["FileAnswer"];
                400: components["responses"]["BadRequest"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                404: components["responses"]["NotFound"];
                413: components["responses"]["TooLarge"];
                507: components["responses"]["StorageFull"];
            };
        };
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/folders/{folderId}/binders": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        get?: never;
        put?: never;
        /** Create a binder in a folder */
        post: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    folderId: components["parameters"]["FolderId"];
                };
                cookie?: never;
            };
            requestBody: {
                content: {
                    "application/json": components["schemas"]["DocumentInput"];
                };
            };
            responses: {
                201: components["responses"]["BinderAnswer"];
                400: components["responses"]["BadRequest"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                404: components["responses"]["NotFound"];
                413: components["responses"]["TooLarge"];
                507: components["responses"]["StorageFull"];
            };
        };
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/folders/{id}/time-summary": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        /**
         * The folder's time budget and work sessions, subfolders included
         * @description `entries` and the consumed totals cover time tracked on the folder, on its tasks
         *     (directly or in its task lists) and, recursively, on its subfolders, by every user;
         *     entries newest first. `total_purchased` counts this folder's own hour packs.
         */
        get: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    id: components["parameters"]["Id"];
                };
                cookie?: never;
            };
            requestBody?: never;
            responses: {
                /** @description The folder time summary. */
                200: {
                    headers: {
                        [name: string]: unknown;
                    };
                    content: {
                        "application/json": components["schemas"]["FolderTimeSummary"];
                    };
                };
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                404: components["responses"]["NotFound"];
            };
        };
        put?: never;
        post?: never;
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/folders/{id}/time-buckets": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        get?: never;
        put?: never;
        /** Add an hour pack to the folder's budget */
        post: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    id: components["parameters"]["Id"];
                };
                cookie?: never;
            };
            requestBody: {
                content: {
                    "application/json": {
                        /** @description Hours, may be fractional; stored as whole seconds. */
                        hours_purchased: number;
                        notes?: string | null;
                    };
                };
            };
            responses: {
                /** @description Added. */
                201: {
                    headers: {
                        [name: string]: unknown;
                    };
                    content: {
                        "application/json": {
                            bucket: components["schemas"]["HourPack"];
                        };
                    };
                };
                400: components["responses"]["BadRequest"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                404: components["responses"]["NotFound"];
                413: components["responses"]["TooLarge"];
                507: components["responses"]["StorageFull"];
            };
        };
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/folders/{id}/manual-log": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        get?: never;
        put?: never;
        /**
         * Record a work session on the folder by hand
         * @description Any signed-in user, guests included, logs their own time.
         */
        post: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    id: components["parameters"]["Id"];
                };
                cookie?: never;
            };
            requestBody: {
                content: {
                    "application/json": components["schemas"]["ManualLogInput"];
                };
            };
            responses: {
                201: components["responses"]["TimeEntryAnswer"];
                400: components["responses"]["BadRequest"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                404: components["responses"]["NotFound"];
                413: components["responses"]["TooLarge"];
                507: components["responses"]["StorageFull"];
            };
        };
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/tasks": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        /**
         * Every task of the workspace that is visible
         * @description Tasks in the trash, or inside a trashed folder or task list, are left out.
         */
        get: {
            parameters: {
                query?: never;
                header?: never;
                path?: never;
                cookie?: never;
            };
            requestBody?: never;
            responses: {
                /** @description Task records with their folder and list title. */
                200: {
                    headers: {
                        [name: string]: unknown;
                    };
                    content: {
                        "application/json": components["schemas"]["TaskInAllTasks"][];
                    };
                };
                304: components["responses"]["NotModified"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
            };
        };
        put?: never;
        post?: never;
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/tasks/trash": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        /** Tasks moved to the trash on their own */
        get: {
            parameters: {
                query?: never;
                header?: never;
                path?: never;
                cookie?: never;
            };
            requestBody?: never;
            responses: {
                200: components["responses"]["TrashList"];
                304: components["responses"]["NotModified"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
            };
        };
        put?: never;
        post?: never;
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/tasks/trash/restore/{id}": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        get?: never;
        put?: never;
        /**
         * Restore a trashed task to its place
         * @description A task whose folder or list is gone or still trashed answers 422.
         */
        post: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    id: components["parameters"]["Id"];
                };
                cookie?: never;
            };
            requestBody?: never;
            responses: {
                200: components["responses"]["TaskAnswer"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["ForbiddenOrLimit"];
                404: components["responses"]["NotFound"];
                422: components["responses"]["Unprocessable"];
                507: components["responses"]["StorageFull"];
            };
        };
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/tasks/trash/empty": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        get?: never;
        put?: never;
        post?: never;
        /** Permanently delete every trashed task */
        delete: {
            parameters: {
                query?: never;
                header?: never;
                path?: never;
                cookie?: never;
            };
            requestBody?: never;
            responses: {
                200: components["responses"]["Purged"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                507: components["responses"]["StorageFull"];
            };
        };
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/tasks/{id}": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        /** One task with its place and its time entries */
        get: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    id: components["parameters"]["Id"];
                };
                cookie?: never;
            };
            requestBody?: never;
            responses: {
                /** @description The task record. */
                200: {
                    headers: {
                        [name: string]: unknown;
                    };
                    content: {
                        "application/json": components["schemas"]["TaskDetail"];
                    };
                };
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                404: components["responses"]["NotFound"];
            };
        };
        /**
         * Change a task
         * @description Only the fields present change (the completion toggle sends `completed` alone).
         *     Setting `completed` true stamps `completed_at`; false clears it.
         */
        put: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    id: components["parameters"]["Id"];
                };
                cookie?: never;
            };
            requestBody: {
                content: {
                    "application/json": components["schemas"]["TaskUpdate"];
                };
            };
            responses: {
                200: components["responses"]["TaskAnswer"];
                400: components["responses"]["BadRequest"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                404: components["responses"]["NotFound"];
                413: components["responses"]["TooLarge"];
                422: components["responses"]["Unprocessable"];
                507: components["responses"]["StorageFull"];
            };
        };
        post?: never;
        /** Move a task to the trash */
        delete: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    id: components["parameters"]["Id"];
                };
                cookie?: never;
            };
            requestBody?: never;
            responses: {
                200: components["responses"]["Success"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                404: components["responses"]["NotFound"];
                507: components["responses"]["StorageFull"];
            };
        };
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/tasks/{id}/convert-to-list": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        get?: never;
        put?: never;
        /**
         * Turn a task that sits directly in a folder into a task list
         * @description A new task list with the task's title and description takes the task's place in the
         *     folder, and the task becomes its first task. A task already inside a list answers 422.
         */
        post: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    id: components["parameters"]["Id"];
                };
                cookie?: never;
            };
            requestBody?: never;
            responses: {
                200: components["responses"]["TaskListAnswer"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                404: components["responses"]["NotFound"];
                422: components["responses"]["Unprocessable"];
                507: components["responses"]["StorageFull"];
            };
        };
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/tasks/{id}/move": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        get?: never;
        put?: never;
        /**
         * Move a task into a task list, or directly into a folder
         * @description With a `task_list_id` the task goes to the end of that list (`folder_id` may be left
         *     out; when given, it must be the list's folder, else 422). With `task_list_id` null or
         *     absent it goes to the end of folder `folder_id`. A list or folder that does not exist
         *     or is in the trash answers 422.
         */
        post: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    id: components["parameters"]["Id"];
                };
                cookie?: never;
            };
            requestBody: {
                content: {
                    "application/json": components["schemas"]["MoveInput"];
                };
            };
            responses: {
                200: components["responses"]["TaskAnswer"];
                400: components["responses"]["BadRequest"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                404: components["responses"]["NotFound"];
                413: components["responses"]["TooLarge"];
                422: components["responses"]["Unprocessable"];
                507: components["responses"]["StorageFull"];
            };
        };
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/task-lists/trash": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        /** Task lists moved to the trash on their own */
        get: {
            parameters: {
                query?: never;
                header?: never;
                path?: never;
                cookie?: never;
            };
            requestBody?: never;
            responses: {
                200: components["responses"]["TrashList"];
                304: components["responses"]["NotModified"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
            };
        };
        put?: never;
        post?: never;
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/task-lists/trash/restore/{id}": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        get?: never;
        put?: never;
        /**
         * Restore a trashed task list with the tasks trashed along with it
         * @description A list whose folder is gone or still trashed answers 422.
         */
        post: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    id: components["parameters"]["Id"];
                };
                cookie?: never;
            };
            requestBody?: never;
            responses: {
                200: components["responses"]["TaskListAnswer"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["ForbiddenOrLimit"];
                404: components["responses"]["NotFound"];
                422: components["responses"]["Unprocessable"];
                507: components["responses"]["StorageFull"];
            };
        };
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/task-lists/trash/empty": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        get?: never;
        put?: never;
        post?: never;
        /** Permanently delete every trashed task list with its tasks */
        delete: {
            parameters: {
                query?: never;
                header?: never;
                path?: never;
                cookie?: never;
            };
            requestBody?: never;
            responses: {
                200: components["responses"]["Purged"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                507: components["responses"]["StorageFull"];
            };
        };
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/task-lists/{id}": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        get?: never;
        /** Change a task list's title and description */
        put: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    id: components["parameters"]["Id"];
                };
                cookie?: never;
            };
            requestBody: {
                content: {
                    "application/json": components["schemas"]["TaskListInput"];
                };
            };
            responses: {
                200: components["responses"]["TaskListAnswer"];
                400: components["responses"]["BadRequest"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                404: components["responses"]["NotFound"];
                413: components["responses"]["TooLarge"];
                507: components["responses"]["StorageFull"];
            };
        };
        post?: never;
        /** Move a task list, with its tasks, to the trash */
        delete: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    id: components["parameters"]["Id"];
                };
                cookie?: never;
            };
            requestBody?: never;
            responses: {
                200: components["responses"]["Success"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                404: components["responses"]["NotFound"];
                507: components["responses"]["StorageFull"];
            };
        };
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/task-lists/{id}/tasks": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        get?: never;
        put?: never;
        /**
         * Add one task (`title`) or several (`titles`) at the end of a task list
         * @description Blank titles are skipped; with none left the request answers 400.
         */
        post: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    id: components["parameters"]["Id"];
                };
                cookie?: never;
            };
            requestBody: {
                content: {
                    "application/json": {
                        title: string;
                    } | {
                        titles: string[];
                    };
                };
            };
            responses: {
                /** @description Created. */
                201: {
                    headers: {
                        [name: string]: unknown;
                    };
                    content: {
                        "application/json": {
                            task?: components["schemas"]["Task"];
                            tasks?: components["schemas"]["Task"][];
                        };
                    };
                };
                400: components["responses"]["BadRequest"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["ForbiddenOrLimit"];
                404: components["responses"]["NotFound"];
                413: components["responses"]["TooLarge"];
                507: components["responses"]["StorageFull"];
            };
        };
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/task-lists/{id}/tasks/reorder": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        get?: never;
        put?: never;
        /**
         * Reorder the tasks of a task list
         * @description `tasks` lists task ids of this list in their new order; the listed tasks take, in the
         *     order given, the positions they held between them, and every task not listed stays
         *     where it was. An id that is not a visible task of this list, or an id given twice,
         *     answers 422 and changes nothing.
         */
        post: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    id: components["parameters"]["Id"];
                };
                cookie?: never;
            };
            requestBody: {
                content: {
                    "application/json": {
                        tasks: number[];
                    };
                };
            };
            responses: {
                200: components["responses"]["Success"];
                400: components["responses"]["BadRequest"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                404: components["responses"]["NotFound"];
                413: components["responses"]["TooLarge"];
                422: components["responses"]["Unprocessable"];
                507: components["responses"]["StorageFull"];
            };
        };
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/task-lists/{id}/move": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        get?: never;
        put?: never;
        /** Move a task list, with its tasks, to the end of another folder */
        post: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    id: components["parameters"]["Id"];
                };
                cookie?: never;
            };
            requestBody: {
                content: {
                    "application/json": components["schemas"]["FolderTarget"];
                };
            };
            responses: {
                200: components["responses"]["TaskListAnswer"];
                400: components["responses"]["BadRequest"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                404: components["responses"]["NotFound"];
                413: components["responses"]["TooLarge"];
                422: components["responses"]["Unprocessable"];
                507: components["responses"]["StorageFull"];
            };
        };
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/notes/trash": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        /** Notes moved to the trash on their own */
        get: {
            parameters: {
                query?: never;
                header?: never;
                path?: never;
                cookie?: never;
            };
            requestBody?: never;
            responses: {
                200: components["responses"]["TrashList"];
                304: components["responses"]["NotModified"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
            };
        };
        put?: never;
        post?: never;
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/notes/trash/restore/{id}": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        get?: never;
        put?: never;
        /**
         * Restore a trashed note to its folder
         * @description A note whose folder is gone or still trashed answers 422.
         */
        post: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    id: components["parameters"]["Id"];
                };
                cookie?: never;
            };
            requestBody?: never;
            responses: {
                200: components["responses"]["NoteAnswer"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["ForbiddenOrLimit"];
                404: components["responses"]["NotFound"];
                422: components["responses"]["Unprocessable"];
                507: components["responses"]["StorageFull"];
            };
        };
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/notes/trash/empty": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        get?: never;
        put?: never;
        post?: never;
        /** Permanently delete every trashed note */
        delete: {
            parameters: {
                query?: never;
                header?: never;
                path?: never;
                cookie?: never;
            };
            requestBody?: never;
            responses: {
                200: components["responses"]["Purged"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                507: components["responses"]["StorageFull"];
            };
        };
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/notes/{id}": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        /** One note with its content and its folder */
        get: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    id: components["parameters"]["Id"];
                };
                cookie?: never;
            };
            requestBody?: never;
            responses: {
                /** @description The note record. */
                200: {
                    headers: {
                        [name: string]: unknown;
                    };
                    content: {
                        "application/json": components["schemas"]["Note"];
                    };
                };
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                404: components["responses"]["NotFound"];
            };
        };
        /** Change a note (only the fields present change) */
        put: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    id: components["parameters"]["Id"];
                };
                cookie?: never;
            };
            requestBody: {
                content: {
                    "application/json": {
                        title?: string;
                        content?: string | null;
                        description?: string | null;
                        custom_fields?: components["schemas"]["CustomFields"];
                    };
                };
            };
            responses: {
                200: components["responses"]["NoteAnswer"];
                400: components["responses"]["BadRequest"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                404: components["responses"]["NotFound"];
                413: components["responses"]["TooLarge"];
                507: components["responses"]["StorageFull"];
            };
        };
        post?: never;
        /** Move a note to the trash */
        delete: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    id: components["parameters"]["Id"];
                };
                cookie?: never;
            };
            requestBody?: never;
            responses: {
                200: components["responses"]["Success"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                404: components["responses"]["NotFound"];
                507: components["responses"]["StorageFull"];
            };
        };
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/notes/{id}/move": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        get?: never;
        put?: never;
        /** Move a note to the end of another folder */
        post: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    id: components["parameters"]["Id"];
                };
                cookie?: never;
            };
            requestBody: {
                content: {
                    "application/json": components["schemas"]["FolderTarget"];
                };
            };
            responses: {
                200: components["responses"]["NoteAnswer"];
                400: components["responses"]["BadRequest"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                404: components["responses"]["NotFound"];
                413: components["responses"]["TooLarge"];
                422: components["responses"]["Unprocessable"];
                507: components["responses"]["StorageFull"];
            };
        };
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/files/{id}": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        /** One file (placeholder or binder document) */
        get: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    id: components["parameters"]["Id"];
                };
                cookie?: never;
            };
            requestBody?: never;
            responses: {
                /** @description The file record. */
                200: {
                    headers: {
                        [name: string]: unknown;
                    };
                    content: {
                        "application/json": components["schemas"]["File"];
                    };
                };
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                404: components["responses"]["NotFound"];
            };
        };
        /** Change a file's title, description and custom fields */
        put: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    id: components["parameters"]["Id"];
                };
                cookie?: never;
            };
            requestBody: {
                content: {
                    "application/json": components["schemas"]["DocumentUpdate"];
                };
            };
            responses: {
                200: components["responses"]["FileAnswer"];
                400: components["responses"]["BadRequest"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                404: components["responses"]["NotFound"];
                413: components["responses"]["TooLarge"];
                507: components["responses"]["StorageFull"];
            };
        };
        post?: never;
        /**
         * Delete a file and its stored document for good
         * @description Used for folder placeholders and for documents inside a binder alike.
         */
        delete: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    id: components["parameters"]["Id"];
                };
                cookie?: never;
            };
            requestBody?: never;
            responses: {
                200: components["responses"]["Success"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                404: components["responses"]["NotFound"];
                507: components["responses"]["StorageFull"];
            };
        };
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/files/{id}/upload": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        get?: never;
        put?: never;
        /**
         * Deposit a document into a placeholder, replacing any earlier one
         * @description At most 20 MB and at most the user's `max_file_size_mb` (403 limit_exceeded). The
         *     upload is stored completely before the record changes.
         */
        post: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    id: components["parameters"]["Id"];
                };
                cookie?: never;
            };
            requestBody: {
                content: {
                    "multipart/form-data": components["schemas"]["UploadForm"];
                };
            };
            responses: {
                200: components["responses"]["FileAnswer"];
                400: components["responses"]["BadRequest"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["ForbiddenOrLimit"];
                404: components["responses"]["NotFound"];
                413: components["responses"]["TooLarge"];
                507: components["responses"]["StorageFull"];
            };
        };
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/files/{id}/clear": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        get?: never;
        put?: never;
        post?: never;
        /** Remove the deposited document, leaving an empty placeholder */
        delete: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    id: components["parameters"]["Id"];
                };
                cookie?: never;
            };
            requestBody?: never;
            responses: {
                200: components["responses"]["FileAnswer"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                404: components["responses"]["NotFound"];
                507: components["responses"]["StorageFull"];
            };
        };
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/files/{id}/move": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        get?: never;
        put?: never;
        /** Move a file placeholder to the end of another folder */
        post: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    id: components["parameters"]["Id"];
                };
                cookie?: never;
            };
            requestBody: {
                content: {
                    "application/json": components["schemas"]["FolderTarget"];
                };
            };
            responses: {
                200: components["responses"]["FileAnswer"];
                400: components["responses"]["BadRequest"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                404: components["responses"]["NotFound"];
                413: components["responses"]["TooLarge"];
                422: components["responses"]["Unprocessable"];
                507: components["responses"]["StorageFull"];
            };
        };
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/files/{id}/download": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        /**
         * The deposited document
         * @description Authorised by the bearer header or by `?token=` (links, images and frames open this
         *     address directly). Sent with `Content-Disposition` (attachment, or inline with
         *     `preview=1`), `X-Content-Type-Options: nosniff` and a sandboxing
         *     `Content-Security-Policy`. 404 when the placeholder is empty.
         */
        get: {
            parameters: {
                query?: {
                    /** @description 1 to show the document inline instead of downloading it. */
                    preview?: components["parameters"]["Preview"];
                };
                header?: never;
                path: {
                    id: components["parameters"]["Id"];
                };
                cookie?: never;
            };
            requestBody?: never;
            responses: {
                200: components["responses"]["Document"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                404: components["responses"]["NotFound"];
            };
        };
        put?: never;
        post?: never;
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/binders/{id}": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        /** One binder with its documents */
        get: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    id: components["parameters"]["Id"];
                };
                cookie?: never;
            };
            requestBody?: never;
            responses: {
                /** @description The binder record. */
                200: {
                    headers: {
                        [name: string]: unknown;
                    };
                    content: {
                        "application/json": components["schemas"]["Binder"];
                    };
                };
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                404: components["responses"]["NotFound"];
            };
        };
        /** Change a binder's title, description and custom fields */
        put: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    id: components["parameters"]["Id"];
                };
                cookie?: never;
            };
            requestBody: {
                content: {
                    "application/json": components["schemas"]["DocumentUpdate"];
                };
            };
            responses: {
                200: components["responses"]["BinderAnswer"];
                400: components["responses"]["BadRequest"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                404: components["responses"]["NotFound"];
                413: components["responses"]["TooLarge"];
                507: components["responses"]["StorageFull"];
            };
        };
        post?: never;
        /** Delete a binder and all its documents for good */
        delete: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    id: components["parameters"]["Id"];
                };
                cookie?: never;
            };
            requestBody?: never;
            responses: {
                200: components["responses"]["Success"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                404: components["responses"]["NotFound"];
                507: components["responses"]["StorageFull"];
            };
        };
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/binders/{binderId}/upload": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        get?: never;
        put?: never;
        /**
         * Add one document to a binder
         * @description Same size rules as a placeholder deposit.
         */
        post: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    binderId: components["parameters"]["BinderId"];
                };
                cookie?: never;
            };
            requestBody: {
                content: {
                    "multipart/form-data": components["schemas"]["UploadForm"];
                };
            };
            responses: {
                201: components["responses"]["FileAnswer"];
                400: components["responses"]["BadRequest"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["ForbiddenOrLimit"];
                404: components["responses"]["NotFound"];
                413: components["responses"]["TooLarge"];
                507: components["responses"]["StorageFull"];
            };
        };
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/binders/{id}/move": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        get?: never;
        put?: never;
        /** Move a binder to the end of another folder */
        post: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    id: components["parameters"]["Id"];
                };
                cookie?: never;
            };
            requestBody: {
                content: {
                    "application/json": components["schemas"]["FolderTarget"];
                };
            };
            responses: {
                200: components["responses"]["BinderAnswer"];
                400: components["responses"]["BadRequest"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                404: components["responses"]["NotFound"];
                413: components["responses"]["TooLarge"];
                507: components["responses"]["StorageFull"];
            };
        };
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/shares": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        /** The signed-in user's shares */
        get: {
            parameters: {
                query?: never;
                header?: never;
                path?: never;
                cookie?: never;
            };
            requestBody?: never;
            responses: {
                /** @description Share records, newest first. */
                200: {
                    headers: {
                        [name: string]: unknown;
                    };
                    content: {
                        "application/json": components["schemas"]["Share"][];
                    };
                };
                304: components["responses"]["NotModified"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
            };
        };
        put?: never;
        /**
         * Publish an item through a new public link
         * @description Deposit options are kept only where the kind allows them (folder, binder: deposit,
         *     overwrite, blind; file: deposit, overwrite; others: none) and only with `can_upload`.
         *     A blank or null `password` means no password; it is stored as an Argon2id hash.
         *     `expires_at` is a date-time (zone-less ones are read in the server's time zone).
         *     Publishing is a write: guests get 403. An item that does not exist or is in the trash
         *     answers 422.
         */
        post: {
            parameters: {
                query?: never;
                header?: never;
                path?: never;
                cookie?: never;
            };
            requestBody: {
                content: {
                    "application/json": {
                        shareable_type: components["schemas"]["ShareableType"];
                        /** @description An integer, or the same number as a string. */
                        shareable_id: number | string;
                        can_upload?: boolean;
                        dropbox_mode?: boolean;
                        allow_overwrite?: boolean;
                        password?: string | null;
                        /** Format: date-time */
                        expires_at?: string | null;
                    };
                };
            };
            responses: {
                /** @description Created. */
                201: {
                    headers: {
                        [name: string]: unknown;
                    };
                    content: {
                        "application/json": {
                            share: components["schemas"]["Share"];
                        };
                    };
                };
                400: components["responses"]["BadRequest"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                413: components["responses"]["TooLarge"];
                422: components["responses"]["Unprocessable"];
                507: components["responses"]["StorageFull"];
            };
        };
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/shares/{id}": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        get?: never;
        put?: never;
        post?: never;
        /**
         * Revoke a share; its link stops working at once
         * @description Only the share's creator, or an admin, may revoke it.
         */
        delete: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    id: components["parameters"]["Id"];
                };
                cookie?: never;
            };
            requestBody?: never;
            responses: {
                200: components["responses"]["Success"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                404: components["responses"]["NotFound"];
                507: components["responses"]["StorageFull"];
            };
        };
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/admin/shares": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        /**
         * Every share of the server with its owner
         * @description For administrators, newest first; each is revoked with DELETE /api/shares/{id}. The links
         *     of a suspended owner answer 404 until the account is reactivated.
         */
        get: {
            parameters: {
                query?: never;
                header?: never;
                path?: never;
                cookie?: never;
            };
            requestBody?: never;
            responses: {
                /** @description Share records with their owner. */
                200: {
                    headers: {
                        [name: string]: unknown;
                    };
                    content: {
                        "application/json": (components["schemas"]["Share"] & {
                            owner: {
                                id: number;
                                name: string | null;
                                email: string;
                                /** @enum {string} */
                                status: "active" | "suspended";
                            };
                        })[];
                    };
                };
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
            };
        };
        put?: never;
        post?: never;
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/public/shares/{token}": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        /**
         * Read a shared item
         * @description A protected share needs its password in the `X-Share-Password` header or the
         *     `password` query parameter; without it, or with a wrong one, it answers 401 with
         *     `password_required` true. Wrong passwords are rate-limited (429). An unknown token,
         *     an expired share or a trashed item answers 404. In blind (dropbox) mode no document
         *     of the share is listed.
         */
        get: {
            parameters: {
                query?: {
                    password?: components["parameters"]["SharePasswordQuery"];
                };
                header?: {
                    "X-Share-Password"?: components["parameters"]["SharePasswordHeader"];
                };
                path: {
                    token: components["parameters"]["ShareToken"];
                };
                cookie?: never;
            };
            requestBody?: never;
            responses: {
                /** @description The share's options and the shared item. */
                200: {
                    headers: {
                        [name: string]: unknown;
                    };
                    content: {
                        "application/json": components["schemas"]["PublicShare"];
                    };
                };
                401: components["responses"]["PasswordRequired"];
                404: components["responses"]["NotFound"];
                429: components["responses"]["TooManyRequests"];
            };
        };
        put?: never;
        post?: never;
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/public/shares/{token}/verify": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        get?: never;
        put?: never;
        /** Check a share password */
        post: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    token: components["parameters"]["ShareToken"];
                };
                cookie?: never;
            };
            requestBody: {
                content: {
                    "application/json": {
                        password: string;
                    };
                };
            };
            responses: {
                200: components["responses"]["Success"];
                400: components["responses"]["BadRequest"];
                401: components["responses"]["PasswordRequired"];
                404: components["responses"]["NotFound"];
                413: components["responses"]["TooLarge"];
                429: components["responses"]["TooManyRequests"];
                507: components["responses"]["StorageFull"];
            };
        };
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/public/shares/{token}/files/{fileId}/download": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        /**
         * A document reachable through the share
         * @description The file must be the shared file, a document of the shared binder, or a placeholder or
         *     binder document inside the shared folder (not in a subfolder); anything else answers
         *     404. Refused with 403 in blind (dropbox) mode. Same headers as the signed-in download.
         */
        get: {
            parameters: {
                query?: {
                    /** @description 1 to show the document inline instead of downloading it. */
                    preview?: components["parameters"]["Preview"];
                    password?: components["parameters"]["SharePasswordQuery"];
                };
                header?: {
                    "X-Share-Password"?: components["parameters"]["SharePasswordHeader"];
                };
                path: {
                    token: components["parameters"]["ShareToken"];
                    /** @description A file id; 0 on upload means a new document in a binder. */
                    fileId: components["parameters"]["FileId"];
                };
                cookie?: never;
            };
            requestBody?: never;
            responses: {
                200: components["responses"]["Document"];
                401: components["responses"]["PasswordRequired"];
                403: components["responses"]["Forbidden"];
                404: components["responses"]["NotFound"];
                429: components["responses"]["TooManyRequests"];
            };
        };
        put?: never;
        post?: never;
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/public/shares/{token}/files/{fileId}/upload": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        get?: never;
        put?: never;
        /**
         * Deposit a document through the share
         * @description Needs `can_upload`. `fileId` > 0 deposits into that placeholder (the shared file, or a
         *     placeholder of the shared folder); a placeholder that already holds a document needs
         *     `allow_overwrite` (else 409). `fileId` 0 adds a new document to the shared binder, or,
         *     for a shared folder, to the binder named by the form field `binder_id` (a binder of
         *     that folder; another binder answers 422). At most 20 MB and the share owner's
         *     `max_file_size_mb`. The deposit is recorded with `uploaded_by` null.
         */
        post: {
            parameters: {
                query?: {
                    password?: components["parameters"]["SharePasswordQuery"];
                };
                header?: {
                    "X-Share-Password"?: components["parameters"]["SharePasswordHeader"];
                };
                path: {
                    token: components["parameters"]["ShareToken"];
                    /** @description A file id; 0 on upload means a new document in a binder. */
                    fileId: components["parameters"]["FileId"];
                };
                cookie?: never;
            };
            requestBody: {
                content: {
                    "multipart/form-data": {
                        /** Format: binary */
                        file: string;
                        binder_id?: number;
                    };
                };
            };
            responses: {
                201: components["responses"]["PublicFileAnswer"];
                400: components["responses"]["BadRequest"];
                401: components["responses"]["PasswordRequired"];
                403: components["responses"]["ForbiddenOrLimit"];
                404: components["responses"]["NotFound"];
                409: components["responses"]["Conflict"];
                413: components["responses"]["TooLarge"];
                422: components["responses"]["Unprocessable"];
                429: components["responses"]["TooManyRequests"];
                507: components["responses"]["StorageFull"];
            };
        };
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/public/shares/{token}/print": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        get?: never;
        put?: never;
        /**
         * Queue a print of the shared item on the share owner's thermal printer
         * @description The print goes to the owner's own printer (`thermal_printer_url`) and nothing of the
         *     item is answered. A protected share needs its password like every public request
         *     (401 `password_required` without it), unless the request carries the session of a
         *     signed-in user (`Authorization: Bearer`), as the workspace's print entries send it.
         *     Rate-limited per share and per owner. 422 when the owner has no printer address. The job's JSON carries `share_token`, `shareable_type`, `title`,
         *     `user_id`, `share_url` and the kind's fields (note: `content`; task: `completed`,
         *     `assigned_to`, `due_date`, `custom_fields`; task list: `items` with `title` and
         *     `completed`; folder and binder: `description`).
         */
        post: {
            parameters: {
                query?: {
                    password?: components["parameters"]["SharePasswordQuery"];
                };
                header?: {
                    "X-Share-Password"?: components["parameters"]["SharePasswordHeader"];
                };
                path: {
                    token: components["parameters"]["ShareToken"];
                };
                cookie?: never;
            };
            requestBody: {
                content: {
                    "application/json": {
                        share_url?: string;
                    };
                };
            };
            responses: {
                202: components["responses"]["JobQueued"];
                400: components["responses"]["BadRequest"];
                /** @description The share's password is missing or wrong (password_required), or the session sent is not valid. */
                401: {
                    headers: {
                        [name: string]: unknown;
                    };
                    content: {
                        "application/json": components["schemas"]["PasswordRequired"] | components["schemas"]["Error"];
                    };
                };
                404: components["responses"]["NotFound"];
                413: components["responses"]["TooLarge"];
                422: components["responses"]["Unprocessable"];
                429: components["responses"]["TooManyRequests"];
                507: components["responses"]["StorageFull"];
            };
        };
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/timers/start": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        get?: never;
        put?: never;
        /**
         * Start a timer on a task or a folder
         * @description At most one timer per user and trackable: starting one that already runs answers the
         *     running timer with 200. Other timers of the user keep running. Every role, guests
         *     included, tracks its own time. A trackable that does not exist or is in the trash
         *     answers 422.
         */
        post: {
            parameters: {
                query?: never;
                header?: never;
                path?: never;
                cookie?: never;
            };
            requestBody: {
                content: {
                    "application/json": {
                        trackable_type: components["schemas"]["TrackableType"];
                        trackable_id: number;
                        description?: string | null;
                    };
                };
            };
            responses: {
                200: components["responses"]["TimerAnswer"];
                201: components["responses"]["TimerAnswer"];
                400: components["responses"]["BadRequest"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                413: components["responses"]["TooLarge"];
                422: components["responses"]["Unprocessable"];
                507: components["responses"]["StorageFull"];
            };
        };
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/timers/{id}/stop": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        get?: never;
        put?: never;
        /**
         * Stop one of the user's timers and record its session
         * @description The session becomes a time entry from the timer's start to now. A non-empty
         *     `description` replaces the one given at start.
         */
        post: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    id: components["parameters"]["Id"];
                };
                cookie?: never;
            };
            requestBody?: {
                content: {
                    "application/json": {
                        description?: string | null;
                    };
                };
            };
            responses: {
                200: components["responses"]["TimeEntryAnswer"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                404: components["responses"]["NotFound"];
                413: components["responses"]["TooLarge"];
                507: components["responses"]["StorageFull"];
            };
        };
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/active-timers": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        /** The signed-in user's running timers, oldest first */
        get: {
            parameters: {
                query?: never;
                header?: never;
                path?: never;
                cookie?: never;
            };
            requestBody?: never;
            responses: {
                /** @description Active timer records. */
                200: {
                    headers: {
                        [name: string]: unknown;
                    };
                    content: {
                        "application/json": components["schemas"]["ActiveTimer"][];
                    };
                };
                304: components["responses"]["NotModified"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
            };
        };
        put?: never;
        post?: never;
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/time-entries": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        get?: never;
        put?: never;
        /** Record a work session on a task or a folder by hand */
        post: {
            parameters: {
                query?: never;
                header?: never;
                path?: never;
                cookie?: never;
            };
            requestBody: {
                content: {
                    "application/json": {
                        trackable_type: components["schemas"]["TrackableType"];
                        trackable_id: number;
                    } & components["schemas"]["ManualLogInput"];
                };
            };
            responses: {
                201: components["responses"]["TimeEntryAnswer"];
                400: components["responses"]["BadRequest"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                413: components["responses"]["TooLarge"];
                422: components["responses"]["Unprocessable"];
                507: components["responses"]["StorageFull"];
            };
        };
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/time-entries/daily-summary": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        /**
         * Seconds the signed-in user tracked per calendar day
         * @description Days are calendar days in the server's time zone; days without time are absent.
         */
        get: {
            parameters: {
                query?: never;
                header?: never;
                path?: never;
                cookie?: never;
            };
            requestBody?: never;
            responses: {
                /** @description Date to seconds. */
                200: {
                    headers: {
                        [name: string]: unknown;
                    };
                    content: {
                        "application/json": components["schemas"]["DailySummary"];
                    };
                };
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
            };
        };
        put?: never;
        post?: never;
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/time-entries/{id}": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        get?: never;
        put?: never;
        post?: never;
        /**
         * Delete a time entry
         * @description Every user deletes their own entries; only an admin deletes another user's (403).
         */
        delete: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    id: components["parameters"]["Id"];
                };
                cookie?: never;
            };
            requestBody?: never;
            responses: {
                200: components["responses"]["Success"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                404: components["responses"]["NotFound"];
                507: components["responses"]["StorageFull"];
            };
        };
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/recipes": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        /** The signed-in user's recipes, newest first */
        get: {
            parameters: {
                query?: never;
                header?: never;
                path?: never;
                cookie?: never;
            };
            requestBody?: never;
            responses: {
                /** @description Recipe records. */
                200: {
                    headers: {
                        [name: string]: unknown;
                    };
                    content: {
                        "application/json": components["schemas"]["Recipe"][];
                    };
                };
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
            };
        };
        put?: never;
        /**
         * Save a checklist of tasks
         * @description Unknown or trashed task ids answer 422; duplicates keep their first place.
         */
        post: {
            parameters: {
                query?: never;
                header?: never;
                path?: never;
                cookie?: never;
            };
            requestBody: {
                content: {
                    "application/json": {
                        title: string;
                        task_ids: number[];
                    };
                };
            };
            responses: {
                201: components["responses"]["RecipeAnswer"];
                400: components["responses"]["BadRequest"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                413: components["responses"]["TooLarge"];
                422: components["responses"]["Unprocessable"];
                507: components["responses"]["StorageFull"];
            };
        };
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/recipes/{id}": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        get?: never;
        /** Rename a recipe (and, when given, replace its tasks) */
        put: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    id: components["parameters"]["Id"];
                };
                cookie?: never;
            };
            requestBody: {
                content: {
                    "application/json": {
                        title?: string;
                        task_ids?: number[];
                    };
                };
            };
            responses: {
                200: components["responses"]["RecipeAnswer"];
                400: components["responses"]["BadRequest"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                404: components["responses"]["NotFound"];
                413: components["responses"]["TooLarge"];
                422: components["responses"]["Unprocessable"];
                507: components["responses"]["StorageFull"];
            };
        };
        post?: never;
        /** Delete a recipe (its tasks stay) */
        delete: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    id: components["parameters"]["Id"];
                };
                cookie?: never;
            };
            requestBody?: never;
            responses: {
                200: components["responses"]["Success"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                404: components["responses"]["NotFound"];
                507: components["responses"]["StorageFull"];
            };
        };
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/recipes/{id}/print": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        get?: never;
        put?: never;
        /**
         * Queue a print of the recipe on the user's thermal printer
         * @description The job's JSON: `recipe_id`, `title`, `recipe_url`, `user_id`, `items` (each `title`,
         *     `completed`). 422 when the user has no printer address.
         */
        post: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    id: components["parameters"]["Id"];
                };
                cookie?: never;
            };
            requestBody?: {
                content: {
                    "application/json": {
                        recipe_url?: string;
                    };
                };
            };
            responses: {
                202: components["responses"]["JobQueued"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                404: components["responses"]["NotFound"];
                413: components["responses"]["TooLarge"];
                422: components["responses"]["Unprocessable"];
                429: components["responses"]["TooManyRequests"];
                507: components["responses"]["StorageFull"];
            };
        };
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/print/test": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        get?: never;
        put?: never;
        /**
         * Queue a test print on the user's thermal printer
         * @description A short checklist in the recipe format. 422 when the user has no printer address.
         */
        post: {
            parameters: {
                query?: never;
                header?: never;
                path?: never;
                cookie?: never;
            };
            requestBody?: never;
            responses: {
                202: components["responses"]["JobQueued"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                422: components["responses"]["Unprocessable"];
                429: components["responses"]["TooManyRequests"];
                507: components["responses"]["StorageFull"];
            };
        };
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/user/limits-usage": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        /** The signed-in user's plan, limits in force and usage */
        get: {
            parameters: {
                query?: never;
                header?: never;
                path?: never;
                cookie?: never;
            };
            requestBody?: never;
            responses: {
                /** @description The usage record. */
                200: {
                    headers: {
                        [name: string]: unknown;
                    };
                    content: {
                        "application/json": components["schemas"]["LimitsUsage"];
                    };
                };
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
            };
        };
        put?: never;
        post?: never;
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/admin/plans": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        /** All plans */
        get: {
            parameters: {
                query?: never;
                header?: never;
                path?: never;
                cookie?: never;
            };
            requestBody?: never;
            responses: {
                /** @description Plans, ordered by name. */
                200: {
                    headers: {
                        [name: string]: unknown;
                    };
                    content: {
                        "application/json": components["schemas"]["Plan"][];
                    };
                };
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
            };
        };
        put?: never;
        /**
         * Create a plan
         * @description With `is_default` 1 the new plan becomes the only default plan.
         */
        post: {
            parameters: {
                query?: never;
                header?: never;
                path?: never;
                cookie?: never;
            };
            requestBody: {
                content: {
                    "application/json": components["schemas"]["PlanInput"];
                };
            };
            responses: {
                201: components["responses"]["PlanAnswer"];
                400: components["responses"]["BadRequest"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                413: components["responses"]["TooLarge"];
                507: components["responses"]["StorageFull"];
            };
        };
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/admin/plans/{id}": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        get?: never;
        /**
         * Change a plan
         * @description With `is_default` 1 the plan becomes the only default plan. The default plan cannot
         *     give up being default by itself (`is_default` 0 on it answers 422): make another plan
         *     the default instead.
         */
        put: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    id: components["parameters"]["Id"];
                };
                cookie?: never;
            };
            requestBody: {
                content: {
                    "application/json": components["schemas"]["PlanInput"];
                };
            };
            responses: {
                200: components["responses"]["PlanAnswer"];
                400: components["responses"]["BadRequest"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                404: components["responses"]["NotFound"];
                413: components["responses"]["TooLarge"];
                422: components["responses"]["Unprocessable"];
                507: components["responses"]["StorageFull"];
            };
        };
        post?: never;
        /**
         * Delete a plan; its users move to the default plan
         * @description The default plan cannot be deleted (422).
         */
        delete: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    id: components["parameters"]["Id"];
                };
                cookie?: never;
            };
            requestBody?: never;
            responses: {
                200: components["responses"]["Success"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                404: components["responses"]["NotFound"];
                422: components["responses"]["Unprocessable"];
                507: components["responses"]["StorageFull"];
            };
        };
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/admin/users": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        /** All users with their plan and overrides */
        get: {
            parameters: {
                query?: never;
                header?: never;
                path?: never;
                cookie?: never;
            };
            requestBody?: never;
            responses: {
                /** @description Managed users, ordered by e-mail. */
                200: {
                    headers: {
                        [name: string]: unknown;
                    };
                    content: {
                        "application/json": components["schemas"]["ManagedUser"][];
                    };
                };
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
            };
        };
        put?: never;
        post?: never;
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
    "/api/admin/users/{id}": {
        parameters: {
            query?: never;
            header?: never;
            path?: never;
            cookie?: never;
        };
        get?: never;
        /**
         * Change a user's role, status, plan and limit overrides
         * @description Each `limits` value is a limit value (-1 = unlimited) or an empty string / null, which
         *     removes the override so the plan's value applies. Suspending a user ends their
         *     sessions. An admin cannot demote or suspend themselves, and the last active admin
         *     cannot be demoted or suspended (422).
         */
        put: {
            parameters: {
                query?: never;
                header?: never;
                path: {
                    id: components["parameters"]["Id"];
                };
                cookie?: never;
            };
            requestBody: {
                content: {
                    "application/json": {
                        role?: components["schemas"]["Role"];
                        /** @enum {string} */
                        status?: "active" | "suspended";
                        plan_id?: number | null;
                        limits?: {
                            max_folders?: components["schemas"]["LimitOverrideInput"];
                            max_file_size_mb?: components["schemas"]["LimitOverrideInput"];
                            max_tasks?: components["schemas"]["LimitOverrideInput"];
                            max_notes?: components["schemas"]["LimitOverrideInput"];
                        };
                    };
                };
            };
            responses: {
                /** @description Saved. */
                200: {
                    headers: {
                        [name: string]: unknown;
                    };
                    content: {
                        "application/json": {
                            user: components["schemas"]["ManagedUser"];
                        };
                    };
                };
                400: components["responses"]["BadRequest"];
                401: components["responses"]["Unauthorized"];
                403: components["responses"]["Forbidden"];
                404: components["responses"]["NotFound"];
                413: components["responses"]["TooLarge"];
                422: components["responses"]["Unprocessable"];
                507: components["responses"]["StorageFull"];
            };
        };
        post?: never;
        delete?: never;
        options?: never;
        head?: never;
        patch?: never;
        trace?: never;
    };
}
export type webhooks = Record<string, never>;
export interface components {
    schemas: {
        Error: {
            error: string;
        };
        LimitExceeded: {
            /** @enum {string} */
            error: "limit_exceeded";
            message: string;
        };
        PasswordRequired: {
            error: string;
            /** @enum {boolean} */
            password_required: true;
        };
        Success: {
            success: boolean;
        };
        /** @description Custom metadata, field name to value, in the order saved. */
        CustomFields: {
            [key: string]: string;
        } | null;
        /** @enum {string} */
        Role: "admin" | "member" | "guest";
        /** @enum {string} */
        TrackableType: "task" | "folder";
        /** @enum {string} */
        ShareableType: "folder" | "file" | "binder" | "note" | "task" | "task_list";
        /** @description A cap; -1 or null means unlimited. */
        LimitValue: number | null;
        /** @description A limit value, or an empty string / null for no override. */
        LimitOverrideInput: (number | "") | null;
        FolderRef: {
            id: number;
            title: string;
        };
        TrashEntry: {
            id: number;
            title: string;
            /** Format: date-time */
            deleted_at: string;
        };
        User: {
            id: number;
            name: string | null;
            email: string;
            role: components["schemas"]["Role"];
            is_suspended: boolean;
            /** @description The account's plan (null when it has none). */
            plan_id: number | null;
            /** @description Registered on a server that admits accounts after an administrator's approval, not yet activated. */
            awaiting_approval?: boolean;
            /** Format: date-time */
            created_at: string;
            /** Format: date-time */
            updated_at: string;
        };
        UserWithSettings: components["schemas"]["User"] & {
            settings: components["schemas"]["UserSetting"][];
        };
        UserSetting: {
            setting_key: string;
            setting_value: string | null;
        };
        UserRef: {
            id: number;
            name: string | null;
            email: string;
        };
        Folder: {
            id: number;
            title: string;
            parent_id: number | null;
            description: string | null;
            /** @description True for the signed-in user's default folder. */
            is_default: boolean;
            custom_fields: components["schemas"]["CustomFields"];
            /** Format: date-time */
            created_at?: string;
            /** Format: date-time */
            updated_at?: string;
        };
        FolderRename: {
            title: string;
        };
        FolderDetails: {
            title: string;
            parent_id?: number | null;
            description?: string | null;
            custom_fields?: components["schemas"]["CustomFields"];
            is_default?: boolean;
        };
        FolderItem: {
            /** @description The entry's own id, as sent by the reorder request. */
            id: number;
            /** @enum {string} */
            item_type: "task" | "task_list" | "note" | "file" | "binder";
            item_id: number;
            folder_id: number;
            position?: number;
            details: components["schemas"]["FolderItemRecord"];
            item: components["schemas"]["FolderItemRecord"];
        };
        /**
         * @description The underlying record, identical under `details` and `item`: a Task, a TaskList with
         *     its `tasks`, a Note (with `content`), a File, or a Binder with its `files`.
         */
        FolderItemRecord: components["schemas"]["Task"] | components["schemas"]["TaskList"] | components["schemas"]["Note"] | components["schemas"]["File"] | components["schemas"]["Binder"];
        FolderTarget: {
            folder_id: number;
        };
        /** @description Where a record sits directly in a folder. */
        FolderPlacement: {
            folder_id: number;
            folder: components["schemas"]["FolderRef"];
        } | null;
        Task: {
            id: number;
            title: string;
            description: string | null;
            completed: boolean;
            /** Format: date-time */
            completed_at: string | null;
            /** Format: date */
            planned_date: string | null;
            /** Format: date */
            due_date: string | null;
            estimated_minutes: number;
            assigned_to: number | null;
            assignee: {
                id?: number;
                name?: string | null;
                email?: string;
            } | null;
            priority_id: string | null;
            tags: components["schemas"]["Tags"];
            custom_fields: components["schemas"]["CustomFields"];
            task_list_id: number | null;
            /** @description Seconds of the task's recorded time entries (all users). */
            total_seconds_tracked: number;
            /** Format: date-time */
            created_at?: string;
            /** Format: date-time */
            updated_at?: string;
        };
        /** @description Tag records, or plain tag names. */
        Tags: (string | {
            name: string;
            color?: string;
        })[];
        TaskInAllTasks: components["schemas"]["Task"] & {
            /** @description The folder holding the task or its list. */
            folder: components["schemas"]["FolderRef"] | null;
            task_list_title: string | null;
        };
        TaskDetail: components["schemas"]["Task"] & {
            folder_item: components["schemas"]["FolderPlacement"];
            /** @description The list holding the task, with the list's own placement. */
            task_list: {
                id?: number;
                title?: string;
                folder_item?: components["schemas"]["FolderPlacement"];
            } | null;
            /** @description The task's time entries, newest first. */
            time_entries: components["schemas"]["TimeEntry"][];
        };
        TaskFields: {
            description?: string | null;
            /** Format: date */
            planned_date?: string | null;
            /** Format: date */
            due_date?: string | null;
            estimated_minutes?: number | null;
            /** @description A user id; unknown users answer 422. */
            assigned_to?: number | null;
            priority_id?: string | null;
            tags?: components["schemas"]["Tags"];
            custom_fields?: components["schemas"]["CustomFields"];
        };
        TaskInput: {
            title: string;
        } & components["schemas"]["TaskFields"];
        TaskUpdate: {
            title?: string;
            completed?: boolean;
        } & components["schemas"]["TaskFields"];
        TaskTitlesInput: {
            titles: string[];
            task_list_title?: string | null;
        };
        TaskWizardInput: {
            tasks: {
                title: string;
                estimated_minutes?: number | null;
                /** Format: date */
                planned_date?: string | null;
                /** Format: date */
                due_date?: string | null;
                assigned_to?: number | null;
            }[];
            task_list_title?: string | null;
        };
        MoveInput: {
            folder_id?: number | null;
            task_list_id?: number | null;
        };
        TaskList: {
            id: number;
            title: string;
            description: string | null;
            /** @description The list's tasks in their stored order (trashed ones left out). */
            tasks: components["schemas"]["Task"][];
            /** Format: date-time */
            created_at?: string;
            /** Format: date-time */
            updated_at?: string;
        };
        TaskListInput: {
            title: string;
            description?: string | null;
        };
        /** @description A folder's entries show a note without its `folder_item` (they are in that folder). */
        Note: {
            id: number;
            title: string;
            content: string | null;
            description: string | null;
            custom_fields: components["schemas"]["CustomFields"];
            folder_item?: components["schemas"]["FolderPlacement"];
            /** Format: date-time */
            created_at?: string;
            /** Format: date-time */
            updated_at: string;
        };
        File: {
            id: number;
            /** @description Set for a document inside a binder. */
            binder_id?: number | null;
            title: string;
            description: string | null;
            custom_fields: components["schemas"]["CustomFields"];
            /** @description Non-empty exactly when a document is deposited (an opaque stored name). */
            file_path: string | null;
            filename: string | null;
            /** @description Bytes; 0 for an empty placeholder. */
            file_size: number;
            mime_type: string | null;
            /** @description The signed-in user who deposited the document; null for a share visitor. */
            uploaded_by: number | null;
            /** Format: date-time */
            uploaded_at: string | null;
            folder_item?: components["schemas"]["FolderPlacement"];
            /** Format: date-time */
            created_at?: string;
            /** Format: date-time */
            updated_at: string;
        };
        /** @description A document as a share visitor sees it; in blind mode a binder document has `id` only. */
        PublicFile: {
            id: number;
            title?: string;
            description?: string | null;
            filename?: string | null;
            file_size?: number;
            mime_type?: string | null;
            /** Format: date-time */
            uploaded_at?: string | null;
            /** Format: date-time */
            updated_at?: string;
        };
        Binder: {
            id: number;
            title: string;
            description: string | null;
            custom_fields: components["schemas"]["CustomFields"];
            /** @description The binder's documents, oldest first. */
            files: components["schemas"]["File"][];
            folder_item?: components["schemas"]["FolderPlacement"];
            /** Format: date-time */
            created_at?: string;
            /** Format: date-time */
            updated_at?: string;
        };
        DocumentInput: {
            title: string;
            description?: string | null;
            custom_fields?: components["schemas"]["CustomFields"];
        };
        DocumentUpdate: {
            title?: string;
            description?: string | null;
            custom_fields?: components["schemas"]["CustomFields"];
        };
        UploadForm: {
            /** Format: binary */
            file: string;
        };
        Share: {
            id: number;
            token: string;
            shareable_type: components["schemas"]["ShareableType"];
            shareable_id: number;
            can_upload: boolean;
            dropbox_mode: boolean;
            allow_overwrite: boolean;
            /**
             * @description A fixed non-empty marker ("protected") when the share has a password, else null.
             *     The stored hash itself never leaves the server.
             */
            password_hash: string | null;
            /** Format: date-time */
            expires_at: string | null;
            /** Format: date-time */
            created_at?: string;
        };
        PublicShare: {
            share: {
                shareable_type: components["schemas"]["ShareableType"];
                can_upload: boolean;
                dropbox_mode: boolean;
                allow_overwrite: boolean;
                /** Format: date-time */
                expires_at?: string | null;
            };
            entity: components["schemas"]["PublicEntity"];
        };
        PublicTask: {
            id: number;
            title: string;
            description: string | null;
            completed: boolean;
            /** Format: date */
            due_date: string | null;
            estimated_minutes: number;
        };
        PublicNote: {
            id: number;
            title: string;
            content: string | null;
        };
        PublicBinder: {
            id: number;
            title: string;
            description: string | null;
            files: components["schemas"]["PublicFile"][];
            /** @description The binder's documents, also in blind mode (when `files` is empty). */
            file_count?: number;
        };
        /**
         * @description The shared item, by kind:
         *     folder: `title`, `description`, `items` (objects with `item_type` and `item`: tasks
         *     with `id`, `title`, `description`, `completed`, `due_date`, `estimated_minutes`; notes
         *     with `id`, `title`, `content`; files as PublicFile; binders with `id`, `title`,
         *     `description`, `files`). Task lists and subfolders are not included.
         *     binder: `title`, `description`, `files` (PublicFile). note: `title`, `description`,
         *     `content`. task: `title`, `description`, `completed`,
         *     `due_date`, `estimated_minutes`. task_list: `title`, `description`, `tasks`
         *     (`id`, `title`, `completed`). file: the PublicFile fields.
         *     Blind (dropbox) mode: no document can be downloaded or previewed, and binder
         *     documents are not answered at all (`files` is empty; `file_count` counts them);
         *     placeholders keep `filename`, `file_size` and dates so that a visitor sees the slot is
         *     filled.
         */
        PublicEntity: {
            id?: number;
            title: string;
            description?: string | null;
            content?: string | null;
            completed?: boolean;
            /** Format: date */
            due_date?: string | null;
            estimated_minutes?: number;
            items?: {
                /** @enum {string} */
                item_type: "task" | "note" | "file" | "binder";
                item: components["schemas"]["PublicTask"] | components["schemas"]["PublicNote"] | components["schemas"]["PublicFile"] | components["schemas"]["PublicBinder"];
            }[];
            files?: components["schemas"]["PublicFile"][];
            /** @description A binder's documents, also in blind mode. */
            file_count?: number;
            tasks?: {
                id?: number;
                title?: string;
                completed?: boolean;
            }[];
            filename?: string | null;
            file_size?: number;
            mime_type?: string | null;
            /** Format: date-time */
            uploaded_at?: string | null;
            /** Format: date-time */
            updated_at?: string;
        };
        ActiveTimer: {
            id: number;
            trackable_type: components["schemas"]["TrackableType"];
            trackable_id: number;
            title: string;
            /** @description Where the trackable lives, e.g. "Clients / Acme > Onboarding". */
            container_path?: string;
            /** Format: date-time */
            start_time: string;
            /**
             * @description Seconds already recorded on the same trackable by anyone (for a task, its
             *     `total_seconds_tracked`; for a folder, the entries tracked on the folder itself).
             */
            completed_duration: number;
            /** @description The task's estimate; 0 for folders. */
            estimated_minutes?: number;
            description?: string | null;
        };
        TimeEntry: {
            id: number;
            description: string | null;
            /** Format: date-time */
            start_time: string;
            /** Format: date-time */
            end_time?: string;
            /** @description Seconds. */
            duration: number;
            trackable_type?: components["schemas"]["TrackableType"];
            trackable_id?: number;
            /** @description Title of the task or folder tracked. */
            title?: string;
            user_id?: number | null;
            /** @description The author's name, else e-mail; empty when the author is gone. */
            user_name?: string;
        };
        ManualLogInput: {
            /**
             * @description "YYYY-MM-DDTHH:MM" (local time of the server's time zone) or a date-time with a
             *     zone. Must be before `end_time`.
             */
            start_time: string;
            end_time: string;
            description?: string | null;
        };
        HourPack: {
            id: number;
            notes: string | null;
            /** Format: date-time */
            purchased_at: string;
            seconds_purchased: number;
        };
        FolderTimeSummary: {
            /** @description Seconds of all the folder's hour packs. */
            total_purchased: number;
            /** @description Tracked seconds counted against the budget (same as total_seconds_consumed). */
            total_consumed: number;
            /** @description total_purchased - total_consumed; may be negative. */
            balance: number;
            /** @description Tracked seconds of the folder, subfolders included. */
            total_seconds_consumed: number;
            /** @description Hour packs, newest first. */
            buckets: components["schemas"]["HourPack"][];
            entries: components["schemas"]["TimeEntry"][];
        };
        /** @description Calendar date "YYYY-MM-DD" to seconds tracked that day. */
        DailySummary: {
            [key: string]: number;
        };
        Recipe: {
            id: number;
            title: string;
            /** @description Its tasks in saved order; trashed tasks are left out. */
            tasks: components["schemas"]["RecipeTask"][];
            /** Format: date-time */
            created_at?: string;
            /** Format: date-time */
            updated_at?: string;
        };
        RecipeTask: components["schemas"]["Task"] & {
            folder_item: components["schemas"]["FolderPlacement"];
            task_list: {
                id?: number;
                title?: string;
                folder_item?: components["schemas"]["FolderPlacement"];
            } | null;
        };
        Plan: {
            id: number;
            name: string;
            max_folders: components["schemas"]["LimitValue"];
            max_file_size_mb: components["schemas"]["LimitValue"];
            max_tasks: components["schemas"]["LimitValue"];
            max_notes: components["schemas"]["LimitValue"];
            /** @enum {integer} */
            is_default: 0 | 1;
        };
        PlanInput: {
            name: string;
            max_folders?: components["schemas"]["LimitValue"];
            max_file_size_mb?: components["schemas"]["LimitValue"];
            max_tasks?: components["schemas"]["LimitValue"];
            max_notes?: components["schemas"]["LimitValue"];
            /** @description 1 or 0 (a boolean is accepted too). */
            is_default?: (0 | 1) | boolean;
        };
        ManagedUser: {
            id: number;
            name: string | null;
            email: string;
            role: components["schemas"]["Role"];
            /**
             * @description An account awaiting approval is `suspended`; activating it approves it.
             * @enum {string}
             */
            status: "active" | "suspended";
            awaiting_approval?: boolean;
            plan_id: number | null;
            plan: components["schemas"]["Plan"] | null;
            /** @description The user's overrides only. */
            limits: {
                /** @enum {string} */
                limit_key: "max_folders" | "max_file_size_mb" | "max_tasks" | "max_notes";
                limit_value: number;
            }[];
            /** Format: date-time */
            created_at?: string;
        };
        LimitsUsage: {
            role: components["schemas"]["Role"];
            /** @description Null when the user has no plan. */
            plan_name: string | null;
            /** @description Records created by the user that are not in the trash. */
            usage: {
                folders: number;
                tasks: number;
                notes: number;
            };
            /** @description Caps in force (override, else plan); -1 or null = unlimited. */
            limits: {
                max_folders: components["schemas"]["LimitValue"];
                max_file_size_mb?: components["schemas"]["LimitValue"];
                max_tasks: components["schemas"]["LimitValue"];
                max_notes: components["schemas"]["LimitValue"];
            };
        };
    };
    responses: {
        /** @description The client already holds this listing: its If-None-Match names the ETag that the listing would carry now (a tag from the revision of the data it shows). No body. */
        NotModified: {
            headers: {
                ETag?: string;
                [name: string]: unknown;
            };
            content?: never;
        };
        /** @description Done. */
        Success: {
            headers: {
                [name: string]: unknown;
            };
            content: {
                "application/json": components["schemas"]["Success"];
            };
        };
        /** @description The trash of this kind is empty. */
        Purged: {
            headers: {
                [name: string]: unknown;
            };
            content: {
                "application/json": {
                    success: boolean;
                    /** @description How many records of this kind were deleted for good. */
                    purged: number;
                };
            };
        };
        /** @description Trashed records, most recently trashed first. */
        TrashList: {
            headers: {
                [name: string]: unknown;
            };
            content: {
                "application/json": components["schemas"]["TrashEntry"][];
            };
        };
        /** @description The folder. */
        FolderAnswer: {
            headers: {
                [name: string]: unknown;
            };
            content: {
                "application/json": {
                    folder: components["schemas"]["Folder"];
                };
            };
        };
        /** @description The task. */
        TaskAnswer: {
            headers: {
                [name: string]: unknown;
            };
            content: {
                "application/json": {
                    task: components["schemas"]["Task"];
                };
            };
        };
        /** @description The task list with its tasks. */
        TaskListAnswer: {
            headers: {
                [name: string]: unknown;
            };
            content: {
                "application/json": {
                    task_list: components["schemas"]["TaskList"];
                };
            };
        };
        /** @description The note. */
        NoteAnswer: {
            headers: {
                [name: string]: unknown;
            };
            content: {
                "application/json": {
                    note: components["schemas"]["Note"];
                };
            };
        };
        /** @description The file. */
        FileAnswer: {
            headers: {
                [name: string]: unknown;
            };
            content: {
                "application/json": {
                    file: components["schemas"]["File"];
                };
            };
        };
        /** @description The deposited document's record (without server paths or uploader). */
        PublicFileAnswer: {
            headers: {
                [name: string]: unknown;
            };
            content: {
                "application/json": {
                    file: components["schemas"]["PublicFile"];
                };
            };
        };
        /** @description The binder with its documents. */
        BinderAnswer: {
            headers: {
                [name: string]: unknown;
            };
            content: {
                "application/json": {
                    binder: components["schemas"]["Binder"];
                };
            };
        };
        /** @description The running timer. */
        TimerAnswer: {
            headers: {
                [name: string]: unknown;
            };
            content: {
                "application/json": {
                    timer: components["schemas"]["ActiveTimer"];
                };
            };
        };
        /** @description The recorded session. */
        TimeEntryAnswer: {
            headers: {
                [name: string]: unknown;
            };
            content: {
                "application/json": {
                    time_entry: components["schemas"]["TimeEntry"];
                };
            };
        };
        /** @description The recipe. */
        RecipeAnswer: {
            headers: {
                [name: string]: unknown;
            };
            content: {
                "application/json": {
                    recipe: components["schemas"]["Recipe"];
                };
            };
        };
        /** @description The plan. */
        PlanAnswer: {
            headers: {
                [name: string]: unknown;
            };
            content: {
                "application/json": {
                    plan: components["schemas"]["Plan"];
                };
            };
        };
        /** @description The print job was queued; delivery happens in the background. */
        JobQueued: {
            headers: {
                [name: string]: unknown;
            };
            content: {
                "application/json": {
                    job_id: number;
                    /** @enum {string} */
                    status?: "queued";
                };
            };
        };
        /** @description The document's bytes with its media type. */
        Document: {
            headers: {
                "Content-Disposition"?: string;
                "X-Content-Type-Options"?: "nosniff";
                "Content-Security-Policy"?: string;
                [name: string]: unknown;
            };
            content: {
                "application/octet-stream": string;
            };
        };
        /** @description Malformed body, wrong types or missing fields. */
        BadRequest: {
            headers: {
                [name: string]: unknown;
            };
            content: {
                "application/json": components["schemas"]["Error"];
            };
        };
        /** @description No valid session, or wrong credentials. */
        Unauthorized: {
            headers: {
                [name: string]: unknown;
            };
            content: {
                "application/json": components["schemas"]["Error"];
            };
        };
        /** @description Not allowed for this user or share (guest writing, suspended, not admin, ...). */
        Forbidden: {
            headers: {
                [name: string]: unknown;
            };
            content: {
                "application/json": components["schemas"]["Error"];
            };
        };
        /** @description Not allowed, or refused over a plan limit (`error` "limit_exceeded" with `message`). */
        ForbiddenOrLimit: {
            headers: {
                [name: string]: unknown;
            };
            content: {
                "application/json": components["schemas"]["Error"] | components["schemas"]["LimitExceeded"];
            };
        };
        /** @description No such record (or it is in the trash, or the share is unknown or expired). */
        NotFound: {
            headers: {
                [name: string]: unknown;
            };
            content: {
                "application/json": components["schemas"]["Error"];
            };
        };
        /** @description Conflicts with existing data. */
        Conflict: {
            headers: {
                [name: string]: unknown;
            };
            content: {
                "application/json": components["schemas"]["Error"];
            };
        };
        /** @description The request body exceeds what the operation accepts (1 MB for JSON bodies, 20 MB for a document). */
        TooLarge: {
            headers: {
                [name: string]: unknown;
            };
            content: {
                "application/json": components["schemas"]["Error"];
            };
        };
        /** @description The server's disk (or quota) has no room for the change or the document; nothing was saved and everything saved before stays readable. */
        StorageFull: {
            headers: {
                [name: string]: unknown;
            };
            content: {
                "application/json": components["schemas"]["Error"];
            };
        };
        /** @description Well-formed, but refers to something that cannot be used this way. */
        Unprocessable: {
            headers: {
                [name: string]: unknown;
            };
            content: {
                "application/json": components["schemas"]["Error"];
            };
        };
        /** @description Too many attempts; try again later (`Retry-After` gives the seconds). */
        TooManyRequests: {
            headers: {
                "Retry-After"?: number;
                [name: string]: unknown;
            };
            content: {
                "application/json": components["schemas"]["Error"];
            };
        };
        /** @description The share is protected and no valid password was given. */
        PasswordRequired: {
            headers: {
                [name: string]: unknown;
            };
            content: {
                "application/json": components["schemas"]["PasswordRequired"];
            };
        };
        /** @description The database cannot be reached. */
        Unavailable: {
            headers: {
                [name: string]: unknown;
            };
            content: {
                "application/json": components["schemas"]["Error"];
            };
        };
    };
    parameters: {
        Id: number;
        FolderId: number;
        BinderId: number;
        /** @description A file id; 0 on upload means a new document in a binder. */
        FileId: number;
        ShareToken: string;
        SharePasswordHeader: string;
        SharePasswordQuery: string;
        /** @description 1 to show the document inline instead of downloading it. */
        Preview: 0 | 1;
        /** @description Language of the messages (`en` or `it`). */
        AcceptLanguage: string;
    };
    requestBodies: never;
    headers: never;
    pathItems: never;
}
export type $defs = Record<string, never>;
export type operations = Record<string, never>;
