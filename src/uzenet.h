// Words the companions share for what the system says: the common reasons
// in Hungarian, the rarer ones in the system's own words.
#ifndef KORIDO_UZENET_H
#define KORIDO_UZENET_H

#include <cerrno>
#include <cstring>
#include <string>

namespace uzenet {

// The system's reason for kod, where it is a common one; 0 where the
// system gave none (the caller words that case).
inline std::string RendszerOk(int kod)
{
    switch (kod) {
    case ENOENT:
        return "nincs ilyen fajl vagy mappa";
    case EACCES:
    case EPERM:
        return "nincs hozza jogosultsag";
    case EISDIR:
        return "ez egy mappa, nem fajl";
    case ENOTDIR:
        return "az utvonal egy resze nem mappa";
    case ENAMETOOLONG:
        return "tul hosszu nev";
    case ELOOP:
        return "a szimbolikus linkek korbe mutatnak";
    case ENOMEM:
        return "nincs eleg memoria";
    case ENOSPC:
        return "megtelt a lemez";
#if defined(EFBIG)
    case EFBIG:
        return "a fajl elerte a megengedett legnagyobb meretet";
#endif
    case EROFS:
        return "csak olvashato a fajlrendszer";
#if defined(EDQUOT)
    case EDQUOT:
        return "elfogyott a lemezkvota";
#endif
    default:
        return std::strerror(kod);
    }
}

// Why a write or its flush to the disk failed: the system's reason, or
// "irasi hiba" where it gave none but that of the device (EIO).
inline std::string IrasiOk(int kod)
{
    return kod == 0 || kod == EIO ? std::string("irasi hiba") : RendszerOk(kod);
}

} // namespace uzenet

#endif
