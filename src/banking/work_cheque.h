#pragma once
// The cheque window's work table: the unprinted cheques of every account, held by the
// window and shown as a data set.
#include "platform/data/dbtables.h"

#include <QDateTime>
#include <QString>
#include <vector>

// One row of the work table.
struct TLinhaWorkCheque {
    QString Documento;
    QString Nominal;
    double Valor = 0;
    int Imprime = 1;
    int Recibo = 0;
    qint64 SequencialMovimento = 0;
    qint64 SequencialConta = 0;
    QDateTime Data;
};

// The work table. It lives in the window, not in the database: no other window sees or
// drops it, and making it never ends the host's transaction. As a data set it shows the
// listed rows of one account (IMPRIME = 1) ordered by DOCUMENTO once filtered.
class TWorkCheque : public TDataSet {
public:
    explicit TWorkCheque(QObject *Owner = nullptr);

    std::vector<TLinhaWorkCheque> Linhas;
    bool Filtered = false;
    qint64 ContaFiltro = 0;

    TLinhaWorkCheque *Localiza(qint64 SequencialMovimento);
    // The listed rows of an account in Q_Cheque's order (DOCUMENTO, NOMINAL, movement
    // key), the first Limite of them.
    std::vector<TLinhaWorkCheque> Cheques(qint64 Conta, int Limite) const;
    double Total(qint64 Conta) const;
    int Listados(qint64 Conta) const;
    // Reopens on the rows as they are now.
    void Refresh();

protected:
    void InternalOpen(QVector<SqlColumn> &Columns, SqlRowStore &Rows) override;
};
