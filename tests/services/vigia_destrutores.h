// Which remotables go when an owner is freed, through the destroy hook: the generated
// checks of the owning destructors name each object a member holds, free the owner, and
// every named object must have gone with it.
#pragma once

#include "platform/soap/remotable.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

class TVigiaDestrutores {
public:
    explicit TVigiaDestrutores(const char *Classe) : FClasse(Classe), FAnterior(TRemotable::OnDestroy) {}
    ~TVigiaDestrutores() { TRemotable::OnDestroy = FAnterior; }
    TVigiaDestrutores(const TVigiaDestrutores &) = delete;
    TVigiaDestrutores &operator=(const TVigiaDestrutores &) = delete;

    void Espera(const TRemotable *Objeto, const char *Membro) { FEsperados.emplace_back(Objeto, Membro); }

    // Frees the owner, watching; an object left alive fails the test and is freed here,
    // so that the leak shows once, by its member's name.
    void Libera(TRemotable *Dono)
    {
        Destruidos().clear();
        TRemotable::OnDestroy = [](const TRemotable *Objeto, const TRemotableClass *) { Destruidos().insert(Objeto); };
        delete Dono;
        TRemotable::OnDestroy = FAnterior;
        for (const auto &[Objeto, Membro] : FEsperados)
            if (!Destruidos().count(Objeto)) {
                ADD_FAILURE() << FClasse << ": the object of " << Membro << " outlives its owner";
                delete const_cast<TRemotable *>(Objeto);
            }
        FEsperados.clear();
    }

private:
    static std::unordered_set<const TRemotable *> &Destruidos()
    {
        static std::unordered_set<const TRemotable *> S;
        return S;
    }
    std::string FClasse;
    TRemotable::TDestroyHook FAnterior;
    std::vector<std::pair<const TRemotable *, std::string>> FEsperados;
};
