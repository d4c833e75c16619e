#pragma once
// The title detail on its payment-method page, with a title of 1000.00 (no charges, no
// discount) whose methods are added, changed and deleted through the payment-method
// window as a user does, and readers of the stored records from another session.
#include "detalhe_titulo_fixture.h"

#include "payables/modalidades_titulo.h"
#include "paymethod/modalidade_registro.h"
#include "paymethod/u_titulo_pagar_detalhe_modalidade.h"

#include <functional>
#include <map>

// The windows and readers alone, on the demo database as shipped.
class ModalidadesJanela : public DetalheTitulo {
protected:
    TF_Titulo_Pagar_Detalhe_Modalidade *M() const { return F_Titulo_Pagar_Detalhe_Modalidade; }
    TQuery *QM() const { return D()->Q_Titulo_Modalidade; }
    TField *Registro(const char *c) const { return QM()->FieldByName(QString::fromLatin1(c)); }

    // A stored payment method of a title, committed before the window opens.
    void InsereModalidade(qint64 Id, qint64 Titulo, double Valor, const QString &Colunas = QString(),
                          const QString &Valores = QString())
    {
        Commit(QStringLiteral("INSERT INTO KORVA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, "
                              "SEQUENCIAL_TITULO_PAGAR, VALOR, CODIGO_BANCO_MODALIDADE, MODALIDADE_PAGAMENTO%1) "
                              "VALUES (%2, %3, %4, 237, '01'%5)")
                   .arg(Colunas.isEmpty() ? QString() : QStringLiteral(", ") + Colunas)
                   .arg(Id)
                   .arg(Titulo)
                   .arg(Valor)
                   .arg(Valores.isEmpty() ? QString() : QStringLiteral(", ") + Valores));
    }

    // Opens the window on a stored record of a title, runs Acao there, and drops changes.
    void AbreRegistro(qint64 Titulo, qint64 Id, const std::function<void()> &Acao)
    {
        NaPagina(Titulo, [&] {
            ASSERT_TRUE(QM()->Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), Id)) << Id;
            dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](TForm *f) {
                Acao();
                if (QM()->State() != dsBrowse)
                    QM()->Cancel();
                f->SetModalResult(mrCancel);
            });
            // The change command itself, whatever the button's state.
            TModalidadesTitulo::Do(D())->SpeedButton2Click(D()->SpeedButton2);
        });
    }

    // The title open for change on its payment-method page; Acao runs there.
    void NaPagina(qint64 Chave, const std::function<void()> &Acao, Como Modo = Como::Altera)
    {
        if (!L)
            AbreTodos();
        AbreDetalhe(Chave, Modo, [&] {
            D()->PageControl1->SetActivePage(D()->TabSheet4);
            D()->PageControl1Change(D()->PageControl1);
            Acao();
        });
    }

    // One save of the payment-method window: Preenche writes the record as the user
    // does, then the window saves it (the save its "Grava" button runs after its own key
    // check). Returns the message that refused it (empty: saved); a refused record is
    // dropped and the window closed.
    QString Grava(const std::function<void()> &Preenche)
    {
        QString recusa;
        dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](TForm *f) {
            Preenche();
            const size_t antes = dialogs.Calls.size();
            try {
                M()->Grava();
            } catch (const EAbort &) {}
            if (dialogs.Calls.size() > antes) {
                recusa = dialogs.Calls[antes].Text;
                Tipo = dialogs.Calls[antes].Type;
            }
            if (QM()->State() == dsInsert || QM()->State() == dsEdit)
                QM()->Cancel();
            f->SetModalResult(mrCancel);
        });
        return recusa;
    }
    QString Adiciona(const std::function<void()> &Preenche)
    {
        QString r = Grava(Preenche);
        D()->SpeedButton1->Click();
        return r;
    }
    QString Modifica(const std::function<void()> &Preenche)
    {
        QString r = Grava(Preenche);
        D()->SpeedButton2->Click();
        return r;
    }

    // The stored records of a title, column by column as text, by key.
    std::map<qint64, std::map<QString, QString>> Armazenadas(qint64 Titulo)
    {
        const SqlResult r = Fora->Execute(
            QStringLiteral("SELECT %1 FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = %2")
                .arg(ColunasModalidade().join(QStringLiteral(", ")))
                .arg(Titulo));
        std::map<qint64, std::map<QString, QString>> m;
        for (const QVector<QVariant> &linha : r.Rows) {
            std::map<QString, QString> l;
            for (int i = 0; i < ColunasModalidade().size(); ++i)
                l[ColunasModalidade()[i]] =
                    linha.value(i).isNull() ? QStringLiteral("<null>") : linha.value(i).toString();
            m[linha.value(0).toLongLong()] = l;
        }
        return m;
    }

    // The record in the window, column by column as Armazenadas reads them.
    std::map<QString, QString> Valores() const
    {
        std::map<QString, QString> l;
        for (const QString &c : ColunasModalidade()) {
            const QVariant v = QM()->FieldByName(c)->Value();
            l[c] = v.isNull() ? QStringLiteral("<null>") : v.toString();
        }
        return l;
    }

    TMsgDlgType Tipo = mtCustom;
};

class ModalidadesFixture : public ModalidadesJanela {
protected:
    static constexpr qint64 kTitulo = 7101;

    void SetUp() override
    {
        ModalidadesJanela::SetUp();
        Commit(QStringLiteral(
            "INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
            "CODIGO_FORNECEDOR, NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, ORIGEM, DATA_EMISSAO, "
            "DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, SITUACAO_APROVACAO, MODALIDADE_PAGAMENTO, "
            "USUARIO_CRIACAO, NUMERO_TITULO_BANCO) VALUES (7101, 1, 1, 1, 'NF 3310/1', 3, 1, 'D', TRUNC(SYSDATE) - 2, "
            "TRUNC(SYSDATE) + 20, TRUNC(SYSDATE) + 20, 1000, 'N', '00', 'KORVA', '.')"));
    }
};
