/*
 * Wraps libsodium for password hashes, random tokens and token digests, with both kinds of binary
 * output turned into hex by one helper.
 */
#include "crypto/crypto.hpp"

#include <sodium.h>

#include <stdexcept>
#include <vector>

namespace tarnel::crypto {
namespace {

std::string to_hex(const unsigned char* data, std::size_t size) {
    // sodium_bin2hex also writes a closing NUL, hence the extra byte that pop_back removes: 2
    // bytes need 5 characters and give 4.
    std::string out(size * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), data, size);
    out.pop_back();
    return out;
}

}  // namespace

void init() {
    // sodium_init returns 1 when already initialised, so only a negative result is a failure.
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
}

std::string hash_password(std::string_view password) {
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0) {
        throw std::runtime_error("out of memory while hashing a password");
    }
    return out;
}

bool verify_password(std::string_view password, const std::string& hash) {
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string random_token(std::size_t bytes) {
    std::vector<unsigned char> buf(bytes);
    randombytes_buf(buf.data(), buf.size());
    // Hex doubles the length: 32 bytes give 64 characters.
    return to_hex(buf.data(), buf.size());
}

std::string token_hash(std::string_view token) {
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(token.data()), token.size());
    return to_hex(digest, sizeof digest);
}

bool equal_constant_time(std::string_view a, std::string_view b) {
    // sodium_memcmp takes one length for both sides, so different sizes must be ruled out first.
    return a.size() == b.size() &&
           sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace tarnel::crypto
