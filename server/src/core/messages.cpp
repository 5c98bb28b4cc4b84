/*
 * Turns message keys into English or Italian sentences through one fixed table compiled into the
 * program. The language chosen from an Accept-Language header by lang_from_accept_language can be
 * handed to translate, which scans the table for the key and returns a copy of the matching text.
 * Neither function reports an error: an unrecognised header falls back to English, and a text that
 * matches no key goes through as it came. The table is constant and there is no other shared
 * state, so calls from several threads need no lock.
 */
#include "core/messages.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace tarnel {
namespace {

// One row of the table, filled by position: key, English, Italian. Swapping the two texts still
// compiles and would send each of them to the wrong readers. A row without its last text compiles
// too, leaving an empty Italian view, and translate would return that empty text instead of
// falling back to English. The views point at string literals, which live as long as the program,
// so a row owns nothing.
struct Message {
    // Compared byte for byte, case included, with the whole text given to translate. A key must
    // appear once: the search stops at the first match, so a second row with the same key would
    // compile but never be reached.
    std::string_view key;
    // Sent as it stands, because translate fills in no values. Limits are therefore spelled out in
    // the words, such as 8 and 1024 characters for passwords or 20MB for a document, and a changed
    // limit means editing both languages by hand.
    std::string_view en;
    // Must carry the same numbers as `en`. Accented letters take more than one byte in UTF-8, so
    // the size of this view counts bytes, not letters.
    std::string_view it;
};

// Keys are lower-case with dots; machine codes the client compares ("limit_exceeded",
// "password_required") are sent as they are and never listed here.
constexpr std::array k_messages{
    Message{"auth.invalid_credentials", "Invalid email or password", "Email o password non validi"},
    Message{"auth.email_taken", "An account with this email already exists",
            "Esiste già un account con questa email"},
    Message{"auth.registered", "Registration successful. You can now sign in.",
            "Registrazione completata. Ora puoi accedere."},
    Message{"auth.registered_awaiting", "Registration received. An administrator must approve your account before you can sign in.",
            "Registrazione ricevuta. Un amministratore deve approvare il tuo account prima che tu possa accedere."},
    Message{"auth.registration_closed", "Registration is closed on this server: ask an administrator for an account",
            "La registrazione è chiusa su questo server: chiedi un account a un amministratore"},
    Message{"auth.suspended", "This account is suspended", "Questo account è sospeso"},
    Message{"auth.awaiting_approval", "This account is awaiting an administrator's approval",
            "Questo account è in attesa dell'approvazione di un amministratore"},
    Message{"auth.required", "Authentication required", "Autenticazione richiesta"},
    Message{"auth.session_expired", "Your session has expired, please sign in again",
            "La sessione è scaduta, accedi di nuovo"},
    Message{"auth.too_many_attempts", "Too many sign-in attempts, please try again later",
            "Troppi tentativi di accesso, riprova più tardi"},
    Message{"auth.too_many_registrations", "Too many registrations from this address, please try again later",
            "Troppe registrazioni da questo indirizzo, riprova più tardi"},
    Message{"auth.email_invalid", "Please enter a valid email address", "Inserisci un indirizzo email valido"},
    Message{"auth.password_too_short", "The password must be at least 8 characters long",
            "La password deve contenere almeno 8 caratteri"},
    Message{"auth.password_too_long", "The password must be at most 1024 characters long",
            "La password può contenere al massimo 1024 caratteri"},
    Message{"auth.name_too_long", "The name must be at most 200 characters long",
            "Il nome può contenere al massimo 200 caratteri"},
    Message{"request.invalid_json", "The request body is not valid JSON",
            "Il corpo della richiesta non è un JSON valido"},
    Message{"request.body_not_object", "The request body must be a JSON object",
            "Il corpo della richiesta deve essere un oggetto JSON"},
    Message{"request.too_large", "The request body is too large", "Il corpo della richiesta è troppo grande"},
    Message{"request.not_found", "Not found", "Non trovato"},
    Message{"request.method_not_allowed", "Method not allowed", "Metodo non consentito"},
    Message{"request.forbidden", "You do not have permission to do this", "Non hai i permessi per farlo"},
    Message{"request.read_only", "Guests can only read the workspace",
            "Gli ospiti possono solo consultare lo spazio di lavoro"},
    Message{"request.admin_only", "Administrators only", "Solo per amministratori"},
    Message{"limit.folders", "You have reached the maximum number of folders allowed by your plan.",
            "Hai raggiunto il numero massimo di cartelle consentito dal tuo piano."},
    Message{"limit.tasks", "You have reached the maximum number of tasks allowed by your plan.",
            "Hai raggiunto il numero massimo di attività consentito dal tuo piano."},
    Message{"limit.notes", "You have reached the maximum number of notes allowed by your plan.",
            "Hai raggiunto il numero massimo di note consentito dal tuo piano."},
    Message{"limit.file_size", "The file is larger than your plan allows.",
            "Il file supera la dimensione consentita dal tuo piano."},
    // Time tracking
    Message{"time.bad_trackable_type", "Field 'trackable_type' must be task or folder",
            "Il campo 'trackable_type' deve essere task o folder"},
    Message{"time.trackable_not_found", "The task or folder does not exist or is in the trash",
            "L'attività o la cartella non esiste o è nel cestino"},
    Message{"time.timer_not_found", "This timer is not running", "Questo timer non è in esecuzione"},
    Message{"time.end_before_start", "The end time must be after the start time",
            "L'ora di fine deve essere successiva all'ora di inizio"},
    Message{"time.entry_not_found", "Time entry not found", "Voce di tracciamento non trovata"},
    Message{"time.not_your_entry", "You can only delete your own time entries",
            "Puoi eliminare solo le tue voci di tracciamento"},
    Message{"time.bad_hours", "Please enter a valid number of hours", "Inserisci un numero di ore valido"},
    // Documents
    Message{"documents.too_large", "File size exceeds the 20MB limit.",
            "La dimensione del file supera il limite di 20MB."},
    Message{"documents.no_file", "The request carries no file in the field 'file'",
            "La richiesta non contiene alcun file nel campo 'file'"},
    Message{"documents.bad_form", "The upload must be a multipart/form-data request",
            "Il caricamento deve essere una richiesta multipart/form-data"},
    Message{"documents.empty", "No file has been uploaded to this placeholder yet.",
            "Nessun file è stato ancora caricato in questo segnaposto."},
    Message{"documents.folder_not_found", "The target folder does not exist or is in the trash",
            "La cartella di destinazione non esiste o è nel cestino"},
    Message{"documents.not_a_placeholder", "Documents inside a binder cannot be moved to a folder",
            "I documenti di un raccoglitore non possono essere spostati in una cartella"},
    Message{"documents.storage_failed", "The file could not be stored", "Impossibile salvare il file"},
    Message{"health.database_unreachable", "The database cannot be reached", "Il database non è raggiungibile"},
    Message{"storage.full", "The server has no room left: nothing was saved",
            "Il server non ha più spazio: non è stato salvato nulla"},
    Message{"documents.storage_full", "The server has no room left for this file: nothing was stored",
            "Il server non ha più spazio per questo file: non è stato salvato nulla"},
    // Shares
    Message{"shares.bad_type", "Field 'shareable_type' must be folder, file, binder, note, task or task_list",
            "Il campo 'shareable_type' deve essere folder, file, binder, note, task o task_list"},
    Message{"shares.item_not_found", "The item to share does not exist or is in the trash",
            "L'elemento da condividere non esiste o è nel cestino"},
    Message{"shares.not_found", "Share link not found or expired", "Link di condivisione non trovato o scaduto"},
    Message{"shares.not_yours", "Only the creator of a share or an administrator can revoke it",
            "Solo chi ha creato la condivisione o un amministratore può revocarla"},
    Message{"shares.password_required", "This link is protected by a password", "Questo link è protetto da password"},
    Message{"shares.too_many_attempts", "Too many password attempts, please try again later",
            "Troppi tentativi di password, riprova più tardi"},
    Message{"shares.upload_disabled", "File deposit is not enabled for this link",
            "Il deposito di file non è abilitato per questo link"},
    Message{"shares.overwrite_disabled", "This file has already been uploaded and cannot be replaced",
            "Questo file è già stato caricato e non può essere sostituito"},
    Message{"shares.download_disabled", "Downloads are disabled for this link (Dropbox Mode)",
            "I download sono disabilitati per questo link (modalità Dropbox)"},
    Message{"shares.binder_required", "Choose the binder to upload into", "Scegli il raccoglitore in cui caricare"},
    Message{"shares.binder_not_in_share", "This binder is not part of the shared folder",
            "Questo raccoglitore non fa parte della cartella condivisa"},
    Message{"shares.password_too_short", "A share password must be at least 8 characters long",
            "La password di una condivisione deve contenere almeno 8 caratteri"},
    Message{"shares.too_many_deposits", "Too many documents were deposited through this link, please try again later",
            "Troppi documenti depositati tramite questo link, riprova più tardi"},
    Message{"shares.deposit_cap", "This link has received as much as it can take: ask its owner for room",
            "Questo link ha ricevuto tutto ciò che può accogliere: chiedi spazio al proprietario"},
    Message{"shares.bad_expiry", "Field 'expires_at' must be a date and time",
            "Il campo 'expires_at' deve essere una data e un'ora"},
    // Printing and recipes
    Message{"print.no_printer", "No thermal printer address is set in your settings",
            "Nessun indirizzo di stampante termica impostato nelle impostazioni"},
    Message{"print.bad_printer_url", "The thermal printer address must start with http:// or https://",
            "L'indirizzo della stampante termica deve iniziare con http:// o https://"},
    Message{"print.printer_address_forbidden",
            "The printer address points to a link-local, metadata or otherwise reserved address",
            "L'indirizzo della stampante punta a un indirizzo link-local, di metadati o comunque riservato"},
    Message{"print.printer_is_server", "The printer address points to this server itself",
            "L'indirizzo della stampante punta a questo stesso server"},
    Message{"print.printer_host_not_allowed", "The administrator does not allow printing to this host",
            "L'amministratore non consente di stampare su questo host"},
    Message{"print.printer_unresolved", "The printer's host name cannot be resolved",
            "Il nome host della stampante non può essere risolto"},
    Message{"print.too_many", "Too many print requests, please try again later",
            "Troppe richieste di stampa, riprova più tardi"},
    Message{"recipes.not_found", "Recipe not found", "Ricetta non trovata"},
    Message{"recipes.task_not_found", "A task of the recipe does not exist or is in the trash",
            "Un'attività della ricetta non esiste o è nel cestino"},
    Message{"folder.unknown", "The folder does not exist or is in the trash",
            "La cartella non esiste o è nel cestino"},
    Message{"folder.own_ancestor", "A folder cannot be moved inside itself or one of its subfolders",
            "Una cartella non può essere spostata dentro sé stessa o una sua sottocartella"},
    Message{"task.unknown_assignee", "The assigned user does not exist", "L'utente assegnato non esiste"},
    Message{"task_list.unknown", "The task list does not exist or is in the trash",
            "La lista di attività non esiste o è nel cestino"},
    Message{"task.list_in_other_folder", "The task list belongs to another folder",
            "La lista di attività appartiene a un'altra cartella"},
    Message{"task.already_in_list", "Only a task placed directly in a folder can become a task list",
            "Solo un'attività posta direttamente in una cartella può diventare una lista"},
    Message{"task.no_titles", "Give at least one task title", "Indica almeno il titolo di un'attività"},
    Message{"order.unknown_id", "The new order names an entry that is not here",
            "Il nuovo ordine contiene un elemento che non si trova qui"},
    Message{"order.duplicate_id", "The new order names an entry twice",
            "Il nuovo ordine contiene due volte lo stesso elemento"},
    Message{"trash.place_gone", "Its folder or list no longer exists or is in the trash: restore that first",
            "La sua cartella o lista non esiste più o è nel cestino: ripristina prima quella"},
    Message{"admin.limit_invalid", "A limit must be -1 (unlimited) or more", "Un limite deve essere -1 (illimitato) o più"},
    Message{"admin.default_plan_stays", "Make another plan the default instead",
            "Imposta invece un altro piano come predefinito"},
    Message{"admin.default_plan_delete", "The default plan cannot be deleted",
            "Il piano predefinito non può essere eliminato"},
    Message{"admin.unknown_plan", "The plan does not exist", "Il piano non esiste"},
    Message{"admin.not_yourself", "You cannot demote or suspend your own account",
            "Non puoi declassare o sospendere il tuo account"},
    Message{"admin.last_admin", "The last active administrator cannot be demoted or suspended",
            "L'ultimo amministratore attivo non può essere declassato o sospeso"},
    Message{"settings.key_invalid", "The setting key must be 1 to 100 characters long",
            "La chiave dell'impostazione deve avere da 1 a 100 caratteri"},
    Message{"settings.printer_url_invalid", "The printer address must start with http:// or https://",
            "L'indirizzo della stampante deve iniziare con http:// o https://"},
    Message{"settings.value_too_long", "The setting value is too long (at most 64 KB)",
            "Il valore dell'impostazione è troppo lungo (al massimo 64 KB)"},
    Message{"settings.too_many", "Too many settings (at most 100 per user)",
            "Troppe impostazioni (al massimo 100 per utente)"},
    Message{"request.internal", "Internal server error", "Errore interno del server"},
    Message{"request.shutting_down", "The server is shutting down", "Il server si sta arrestando"},
    Message{"request.busy", "The server is busy, please try again shortly",
            "Il server è occupato, riprova tra poco"},
    Message{"request.malformed", "The request could not be read", "Impossibile leggere la richiesta"},
};

}  // namespace

// Judges by the first language tag alone and ignores the q weights: "it;q=0.1,en;q=0.9" gives
// Italian, and "en-US,it;q=0.9" gives English although Italian is acceptable too.
Lang lang_from_accept_language(std::string_view header) {
    // Leading blanks are skipped so that they don't hide the tag. With two spaces before "it-IT",
    // start is 2, and the positions below are counted from there.
    auto start = header.find_first_not_of(" \t");
    // An empty or all-blank header stops here. Without this return, substr would get npos as its
    // position and throw std::out_of_range.
    if (start == std::string_view::npos) return Lang::en;
    // substr shortens the length to what is left, so a header of just "i" gives a view of one
    // character. The size test in the condition below then keeps first[1] from being read past its
    // end.
    auto first = header.substr(start, 2);
    // Language tags are case-insensitive, so "IT" and "It" count as well. The casts matter where
    // char is signed: a byte above 0x7F would be negative, and std::tolower is undefined for
    // negative values other than EOF.
    if (first.size() == 2 && std::tolower(static_cast<unsigned char>(first[0])) == 'i' &&
        std::tolower(static_cast<unsigned char>(first[1])) == 't') {
        // The character after the two letters tells whether the tag ends there. When the header
        // itself ends there, a comma stands in, so a bare "it" passes the same test as "it,en".
        // For "it" start is 0 and the size is 2, so header[2] would lie outside the view.
        auto next = header.size() > start + 2 ? header[start + 2] : ',';
        // Accepts a comma before the next language, a semicolon before a weight, a space, a hyphen
        // before a region, and the underscore of locale names such as "it_IT". Without this test,
        // a longer word with the same first letters would count as Italian: in "ita" the next
        // character is 'a', so the answer is English.
        if (next == ',' || next == '-' || next == ';' || next == '_' || next == ' ') return Lang::it;
    }
    // Later entries of the header are not tried, so "fr,it" also ends here.
    return Lang::en;
}

// The result is a string of its own in both branches, so it stays valid after the memory behind
// key_or_text is gone. For example, "request.not_found" gives "Non trovato" with Lang::it and "Not
// found" with Lang::en. "limit_exceeded" has no row and comes back as it is in either language,
// and so does an empty text.
std::string translate(std::string_view key_or_text, Lang lang) {
    // A linear search from the top, so the table needs no sorting and a new row can go next to
    // related ones. A text that is not a key is compared with every row before the search gives
    // up.
    auto it = std::find_if(k_messages.begin(), k_messages.end(),
                           [&](const Message& m) { return m.key == key_or_text; });
    // This lets a caller pass either a key or a finished sentence without saying which. It also
    // means that a mistyped key raises no error: "request.notfound" would be returned as it
    // stands, in place of a sentence.
    if (it == k_messages.end()) return std::string(key_or_text);
    // The `it` before the arrow is the iterator and the one after it is the row's Italian text.
    // Only Lang::it selects that column, so a language added to the enum would get English until
    // it is handled here.
    return std::string(lang == Lang::it ? it->it : it->en);
}

}  // namespace tarnel
