/*
 * Hashes passwords to SHA-1 hex and checks one against the stored master hash.
 */
#include "core/common/passwords.h"

#include "core/common/sha1.h"

namespace ostrel {

std::string HashPassword(std::string_view password) {
    return Sha1Hex(password);
}

bool CheckMasterPassword(std::string_view password, std::string_view passwordHash) {
    return !passwordHash.empty() && HashPassword(password) == passwordHash;
}

}  // namespace ostrel
