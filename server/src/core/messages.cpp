#include "core/messages.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace tarnel {
namespace {

struct Message {
    std::string_view key;
    std::string_view en;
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
    Message{"auth.suspended", "This account is suspended", "Questo account è sospeso"},
    Message{"auth.required", "Authentication required", "Autenticazione richiesta"},
    Message{"auth.session_expired", "Your session has expired, please sign in again",
            "La sessione è scaduta, accedi di nuovo"},
    Message{"auth.too_many_attempts", "Too many sign-in attempts, please try again later",
            "Troppi tentativi di accesso, riprova più tardi"},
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
    Message{"request.internal", "Internal server error", "Errore interno del server"},
    Message{"request.unavailable", "The server is shutting down", "Il server si sta arrestando"},
};

}  // namespace

Lang lang_from_accept_language(std::string_view header) {
    auto start = header.find_first_not_of(" \t");
    if (start == std::string_view::npos) return Lang::en;
    auto first = header.substr(start, 2);
    if (first.size() == 2 && std::tolower(static_cast<unsigned char>(first[0])) == 'i' &&
        std::tolower(static_cast<unsigned char>(first[1])) == 't') {
        auto next = header.size() > start + 2 ? header[start + 2] : ',';
        if (next == ',' || next == '-' || next == ';' || next == '_' || next == ' ') return Lang::it;
    }
    return Lang::en;
}

std::string translate(std::string_view key_or_text, Lang lang) {
    auto it = std::find_if(k_messages.begin(), k_messages.end(),
                           [&](const Message& m) { return m.key == key_or_text; });
    if (it == k_messages.end()) return std::string(key_or_text);
    return std::string(lang == Lang::it ? it->it : it->en);
}

}  // namespace tarnel
