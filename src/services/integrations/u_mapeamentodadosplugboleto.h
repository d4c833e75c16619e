#pragma once
// The boleto API's field vocabulary: five lists of mapping items, one per kind of
// document, built at load and freed at unload. Nothing in the library reads them.
#include "services/integrations/u_dedadosparajson.h"

#include <QList>

namespace U_MapeamentoDadosPlugBoleto {

using UDeDadosParaJSON::TDeDadosParaJSON;

// A plain string list: keys in the order added, repeats allowed, looked up without
// regard to case (the first match wins). Each entry carries an item that the list
// does not own.
class TListaCampos {
public:
    int Count() const { return int(FEntradas.size()); }
    const QString &Strings(int Index) const { return FEntradas[Index].Chave; }
    TDeDadosParaJSON *Objects(int Index) const { return FEntradas[Index].Item; }
    int AddObject(const QString &Chave, TDeDadosParaJSON *Item);
    // Index of the first entry whose key matches, else -1.
    int IndexOf(const QString &Chave) const;

private:
    struct TEntrada {
        QString Chave;
        TDeDadosParaJSON *Item;
    };
    QList<TEntrada> FEntradas;
};

extern TListaCampos *ListaCamposTitulo;    // a boleto to register
extern TListaCampos *ListaCamposImpressao; // the print request
extern TListaCampos *ListaCamposCedente;   // the beneficiary record
extern TListaCampos *ListaCamposConta;     // the bank-account record
extern TListaCampos *ListaCamposConvenio;  // the agreement record

// Frees the list and every item attached to it and leaves Lista null; a null Lista
// is left alone.
void LiberaListaCampos(TListaCampos *&Lista);

// Builds the five lists (once; counter-guarded like the contract modules).
void InitializeModule();
// Frees them, in the order they were built.
void FinalizeModule();

} // namespace U_MapeamentoDadosPlugBoleto
