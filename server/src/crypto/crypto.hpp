#pragma once
// libsodium wrappers: Argon2id password hashes, random tokens and their stored hashes.

#include <string>
#include <string_view>

namespace tarnel::crypto {

// Must be called once before anything else here; throws when libsodium cannot start.
void init();

// An Argon2id hash string (algorithm, parameters and salt included). Slow by design: call it
// on a worker thread.
std::string hash_password(std::string_view password);
bool verify_password(std::string_view password, const std::string& hash);

// `bytes` random bytes as lower-case hex.
std::string random_token(std::size_t bytes = 32);
// SHA-256 of the token, hex: what the database keeps instead of the token.
std::string token_hash(std::string_view token);
// Constant-time comparison of two strings of equal length.
bool equal_constant_time(std::string_view a, std::string_view b);

}  // namespace tarnel::crypto
