#pragma once
// The title detail's payment methods: the page's list commands (add, change, delete
// through the payment-method window) and the events of the list's query, which keep
// the title's unassigned amount and check every record before it is posted.
#include "core/centavos.h"
#include <QObject>

class TDataSet;
class TObject;
class TField;
class TF_Titulo_Pagar_Detalhe;
class TPopupMenu;
class TMenuItem;

class TModalidadesTitulo : public QObject {
public:
    // Binds itself to the detail's payment-method page and query; the detail owns it.
    explicit TModalidadesTitulo(TF_Titulo_Pagar_Detalhe *Detalhe);

    TPopupMenu *PopupMenu3;
    TMenuItem *MenuItem1;
    TMenuItem *MenuItem2;
    TMenuItem *MenuItem3;

    void SpeedButton1Click(TObject *Sender);
    void SpeedButton2Click(TObject *Sender);
    void SpeedButton3Click(TObject *Sender);
    void DBGrid3DblClick(TObject *Sender);

    void Q_Titulo_ModalidadeAfterOpen(TDataSet *DataSet);
    void Q_Titulo_ModalidadeAfterInsert(TDataSet *DataSet);
    void Q_Titulo_ModalidadeBeforePost(TDataSet *DataSet);
    // The favoured party's taxpayer number, when the company has it checked.
    void ValidaCnpjCpfFavorecido();

    // The detail's instance (null before the detail exists).
    static TModalidadesTitulo *Do(TF_Titulo_Pagar_Detalhe *Detalhe);

private:
    TF_Titulo_Pagar_Detalhe *D;
    TField *Titulo(const char *Coluna) const;
    TField *Registro(const char *Coluna) const;
    TCentavos TotalEmModalidades() const;
    void ReabreListas();
    // Stores the title's VALOR_CARTEIRA when it differs from what is stored.
    void GravaValorCarteira();
};
