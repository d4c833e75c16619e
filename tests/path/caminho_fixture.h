#pragma once
// The whole path as a user walks it on the demo database: a new title typed into the title
// window, its payment method typed into the payment-method window, the title ticked into
// a batch in the host's batch window and sent from there, and the bank's answer to that
// file read into the host's return window. The database is the demo as shipped: the
// tests type what a user types and add no reference rows.
#include "payables/modalidades_fixture.h"

#include "korvafin/exports.h"
#include "korvafin/host_retorno.h"
#include "library_loader.h"
#include "payfiles/remessa_execucao.h"
#include "paymethod/grade_campos_boleto.h"
#include "platform/ui/dbgrids.h"
#include "platform/ui/editors.h"
#include "platform/ui/stdctrls.h"
#include "u_lote_pagamento.h"

#include <QComboBox>
#include <QDir>
#include <QFile>

class Caminho : public ModalidadesJanela {
protected:
    void SetUp() override
    {
        ModalidadesJanela::SetUp();
        Dir = Db.TempDir() + QStringLiteral("/remessa/");
        QDir().mkpath(Dir);
        // The workstation's clock names the file and dates its header.
        DefineRelogioEstacao([] { return QDateTime(QDate(2026, 12, 15), QTime(17, 40, 0)); });
        biblioteca.Load();
    }
    void TearDown() override
    {
        DefineRelogioEstacao(nullptr);
        ModalidadesJanela::TearDown();
    }

    // Types into a control of a window and leaves it for another, as the user does.
    static void Digita(TForm *Janela, TWinControl *Edit, const QString &Texto, TWinControl *Depois)
    {
        ASSERT_TRUE(Edit && Depois);
        ASSERT_TRUE(Edit->CanFocus()) << Edit->Name().toStdString() << " cannot take the focus";
        ASSERT_TRUE(Depois->CanFocus()) << Depois->Name().toStdString() << " cannot take the focus";
        Janela->SetActiveControl(Edit);
        if (auto *e = dynamic_cast<TCustomEdit *>(Edit))
            e->SetText(Texto);
        try {
            Janela->SetActiveControl(Depois);
        } catch (const EAbort &) {}
    }
    // A control of the payment-method window by name.
    TWinControl *C(const char *Nome) const { return dynamic_cast<TWinControl *>(M()->Controle(QLatin1String(Nome))); }
    void DigitaM(const char *Edit, const QString &Texto, const char *Depois) { Digita(M(), C(Edit), Texto, C(Depois)); }

    // A new title typed into the title window and saved; its key.
    // The issue date is the day's, as the window gives it; with Original the due date is
    // typed as the original one too ("Vencto Original"), which the window copies.
    qint64 NovoTitulo(const QString &Numero, int Fornecedor, const QString &Valor, const QString &Vencimento,
                      bool Original = false)
    {
        if (!L)
            AbreTodos();
        dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](TForm *) {
            TF_Titulo_Pagar_Detalhe *d = D();
            Digita(d, d->DBEdit1, Numero, d->DBEdit2);
            Digita(d, d->DBEdit2, QString::number(Fornecedor), d->DBEdit7);
            if (Original) {
                Digita(d, d->DBEdit7, Valor, d->DBDateEdit2);
                Digita(d, d->DBDateEdit2, Vencimento, d->DBDateEdit3);
            } else {
                Digita(d, d->DBEdit7, Valor, d->DBDateEdit3);
            }
            Digita(d, d->DBDateEdit3, Vencimento, d->DBEdit7);
            d->B_Grava->Click();
        });
        L->B_Novo->Click();
        const QVariant chave = VistoDeFora(
            QStringLiteral("SELECT SEQUENCIAL_TITULO_PAGAR FROM KORVA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = '%1' "
                           "AND CODIGO_FORNECEDOR = %2")
                .arg(Numero)
                .arg(Fornecedor));
        EXPECT_TRUE(chave.isValid()) << "title " << Numero.toStdString()
                                     << " not saved: " << dialogs.Messages().join(u'|').toStdString();
        return chave.toLongLong();
    }

    // The edit bound to a column on the page the payment-method window shows.
    TWinControl *CampoVisivel(const char *Coluna) const
    {
        for (QWidget *w : M()->findChildren<QWidget *>())
            if (auto *e = dynamic_cast<TDBEdit *>(w))
                if (e->DataField() == QLatin1String(Coluna) && w->isVisibleTo(M()))
                    return e;
        ADD_FAILURE() << "no visible edit of " << Coluna;
        return nullptr;
    }
    // A boleto captured on the paying bank's boleto page as its typed line: the page's
    // modality picked in the list, the issuing bank typed (its default bar-code type comes
    // with it), the typed-line form chosen and the line typed and left.
    void BoletoPelaLinha(int Pagador, const char *Lista, const QString &Item, const char *Pagina,
                         const QString &Emissor, const QString &Linha)
    {
        Banco(Pagador, Lista, Item, Pagina);
        TWinControl *banco = CampoVisivel("CODIGO_BANCO_FORNECEDOR");
        const TEntradaBoleto entrada = EntradaBoletoDoBanco(Pagador, M()->leiaute_pagfor);
        TWinControl *codigo = C(entrada.Edit.toLatin1().constData());
        Digita(M(), banco, Emissor, codigo);
        EXPECT_FALSE(Registro("ID_TIPO_CODBAR")->IsNull());
        dynamic_cast<TRadioGroup *>(C(entrada.Grupo.toLatin1().constData()))->SetItemIndex(1);
        // The line left for the paying bank's edit.
        Digita(M(), codigo, Linha, M()->DBEdit2);
        EXPECT_TRUE(dialogs.Calls.empty()) << dialogs.Messages().join(u'|').toStdString();
    }

    // The paying bank typed in the window's header and left with Tab, then the modality
    // picked in its tab's list: the window shows the modality's page (Pagina).
    void Banco(int Codigo, const char *Lista, const QString &Item, const char *Pagina)
    {
        M()->SetActiveControl(M()->DBEdit2);
        M()->DBEdit2->SetText(QString::number(Codigo));
        M()->PressKey(VK_TAB);
        EXPECT_NE(M()->ActiveControl(), M()->DBEdit2);
        EscolheNaLista(Lista, Item);
        EXPECT_TRUE(C(Pagina)->Visible()) << Pagina;
        if (auto *t = dynamic_cast<TTabSheet *>(C(Pagina))) {
            EXPECT_EQ(t->PageControl()->ActivePage(), t) << Pagina;
        }
    }

    // An item of the tab's modality list picked by the user (its text).
    void EscolheNaLista(const char *Lista, const QString &Texto)
    {
        auto *combo = dynamic_cast<QComboBox *>(C(Lista));
        ASSERT_TRUE(combo) << Lista;
        const int i = combo->findText(Texto);
        QStringList itens;
        for (int k = 0; k < combo->count(); ++k)
            itens << combo->itemText(k);
        ASSERT_GE(i, 0) << Texto.toStdString() << " not in " << itens.join(u'|').toStdString();
        combo->setCurrentIndex(i);
        emit combo->activated(i);
    }

    // The payment method typed by Preenche into the window opened from the title's page
    // and saved there.
    void DaModalidade(qint64 Titulo, const std::function<void()> &Preenche)
    {
        NaPagina(Titulo, [&] { EXPECT_EQ(Adiciona(Preenche), QString()); });
    }

    // A title of supplier 7901 due 28/12/2026 typed in, paid by a Bradesco PAGFOR credit to
    // the supplier's account; its key.
    qint64 CreditoBradesco(const QString &Numero, const QString &Valor, const QString &Conta = QStringLiteral("54127"),
                           const QString &Digito = QStringLiteral("3"))
    {
        const qint64 titulo = NovoTitulo(Numero, 7901, Valor, QStringLiteral("28/12/2026"));
        EXPECT_GT(titulo, 0);
        ModalidadeBradesco(titulo, Conta, Digito);
        EXPECT_GT(Modalidade(titulo), 0) << dialogs.Messages().join(u'|').toStdString();
        return titulo;
    }
    // A Bradesco PAGFOR credit to the supplier's account at agency 3381-2 (Bradesco's
    // modulus-11 digits: 0054127-3, 0073912-P) added to a title, for the amount the window
    // proposes or the one typed over it (Valor > 0).
    void ModalidadeBradesco(qint64 Titulo, const QString &Conta, const QString &Digito, double Valor = 0)
    {
        DaModalidade(Titulo, [&] {
            Banco(237, "DBComboBox1", QStringLiteral("Crédito Conta Corrente"), "TabSheet_cc");
            DigitaM("DBEdit19", QStringLiteral("237"), "dbAgFornPagFor");
            DigitaM("dbAgFornPagFor", QStringLiteral("3381"), "dbDigAgFornPagFor");
            DigitaM("dbDigAgFornPagFor", QStringLiteral("2"), "dbCcFornPagFor");
            DigitaM("dbCcFornPagFor", Conta, "dbDigCcFornPagFor");
            DigitaM("dbDigCcFornPagFor", Digito, "dbAgFornPagFor");
            dynamic_cast<TDBRadioGroup *>(C("rgTipoContaPagFor"))->SetItemIndex(0);
            dynamic_cast<TDBRadioGroup *>(C("rgTipoDocumentoPagFor"))->SetItemIndex(0);
            if (Valor > 0)
                Registro("VALOR")->SetAsFloat(Valor);
        });
    }

    // The batch window on the account and date: the title ticked, the batch made and sent.
    // Returns the batch's key; the window's messages are in dialogs.
    qint64 LoteEnviado(qint64 Conta, const QString &Data, const QList<qint64> &Titulos)
    {
        OpcoesRemessa opcoes;
        opcoes.Diretorio = Dir;
        TF_Lote_Pagamento janela(nullptr, Db.Host(), opcoes);
        Pesquisa(janela, Conta, Data);
        for (qint64 t : Titulos)
            Marca(janela, t);
        janela.B_GeraLote->Click();
        EXPECT_GT(janela.Lote(), 0) << dialogs.Messages().join(u'|').toStdString();
        janela.B_Envia->Click();
        EXPECT_TRUE(janela.Enviado()) << dialogs.Messages().join(u'|').toStdString()
                                      << "; problems: " << Problemas().toStdString();
        return janela.Lote();
    }
    // The remittance's problem log, one problem a line.
    QString Problemas()
    {
        QStringList l;
        for (const auto &row :
             Fora->Execute(QStringLiteral("SELECT OBSERVACAO FROM KORVA_FIN.LOG_REMESSA_PAGFOR")).Rows)
            l << row.value(0).toString();
        return l.join(u'\n');
    }
    // The batch window's titles of an account and payment date, as "Pesquisar" lists them.
    static void Pesquisa(TF_Lote_Pagamento &J, qint64 Conta, const QString &Data)
    {
        const int i = Contas(J).indexOf(Conta);
        EXPECT_GE(i, 0) << "account " << Conta;
        J.CB_Conta->SetItemIndex(i);
        J.DE_Pagamento->SetText(Data);
        J.B_Pesquisa->Click();
    }
    // The user picks one of the account's open batches in the window's list.
    static void EscolheLote(TF_Lote_Pagamento &J, qint64 Lote)
    {
        auto *combo = static_cast<QComboBox *>(J.CB_Lote);
        const QString texto = QStringLiteral("Lote %1 ").arg(Lote);
        int i = -1;
        for (int k = 0; k < combo->count(); ++k)
            if (combo->itemText(k).startsWith(texto))
                i = k;
        ASSERT_GE(i, 0) << "batch " << Lote << " not listed";
        combo->setCurrentIndex(i);
        emit combo->activated(i);
        EXPECT_EQ(J.Lote(), Lote);
    }
    // The accounts of the window's list, in its order.
    static QList<qint64> Contas(TF_Lote_Pagamento &J)
    {
        QList<qint64> l;
        for (int i = 0; i < J.CB_Conta->Items().size(); ++i) {
            J.CB_Conta->SetItemIndex(i);
            l << J.Conta();
        }
        return l;
    }
    // Ticks a title's row in the grid as a click on its check box does.
    static void Marca(TF_Lote_Pagamento &J, qint64 Titulo)
    {
        TQuery *q = J.Q_Titulos;
        TField *t = q->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"));
        for (int r = 0; r < q->RecordCount(); ++r)
            if (t->ValueAt(r).toLongLong() == Titulo) {
                QAbstractItemModel *m = J.Grid_Titulos->model();
                ASSERT_TRUE(m->setData(m->index(r, 0), Qt::Checked, Qt::CheckStateRole));
                return;
            }
        ADD_FAILURE() << "title " << Titulo << " not offered";
    }

    // The batch's file as written: its lines without their CRLF.
    QStringList Arquivo(qint64 Lote)
    {
        const QString nome = VistoDeFora(QStringLiteral("SELECT NOME_ARQUIVO FROM KORVA_FIN.PAGAMENTO_ELETRONICO "
                                                        "WHERE SEQUENCIAL_PAGAMENTO = %1")
                                             .arg(Lote))
                                 .toString();
        const QStringList achados = QDir(Dir).entryList({nome + QStringLiteral(".*")}, QDir::Files);
        EXPECT_EQ(achados.size(), 1) << nome.toStdString();
        QFile f(Dir + achados.value(0));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        QStringList linhas;
        for (const QByteArray &l : bytes.split('\n'))
            if (!l.isEmpty())
                linhas << QString::fromLatin1(l.chopped(l.endsWith('\r') ? 1 : 0));
        return linhas;
    }
    // An item of the batch by title.
    qint64 Item(qint64 Lote, qint64 Titulo)
    {
        return VistoDeFora(QStringLiteral("SELECT SEQUENCIAL_ITEM_PAGAMENTO FROM KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO "
                                          "WHERE SEQUENCIAL_PAGAMENTO = %1 AND SEQUENCIAL_TITULO_PAGAR = %2")
                               .arg(Lote)
                               .arg(Titulo))
            .toLongLong();
    }
    // A batch item as the database holds it: its title, its payment method, its return
    // mark ("-" while none) and whether its title is settled. Reading an answer changes
    // none of them: the rows are the host's to settle.
    QString Guardado(qint64 Lote, qint64 Item)
    {
        return VistoDeFora(QStringLiteral("SELECT I.SEQUENCIAL_TITULO_PAGAR || '|' || I.ID_TITULO_PAGAR_MODALIDADE || "
                                          "'|' || NVL(I.RETORNO, '-') || '|' || CASE WHEN T.DATA_BAIXA IS NULL THEN "
                                          "'aberto' ELSE 'baixado' END FROM KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO I "
                                          "JOIN KORVA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = "
                                          "I.SEQUENCIAL_TITULO_PAGAR WHERE I.SEQUENCIAL_PAGAMENTO = %1 AND "
                                          "I.SEQUENCIAL_ITEM_PAGAMENTO = %2")
                               .arg(Lote)
                               .arg(Item))
            .toString();
    }
    // The issue date the window gave the title, as YYYYMMDD.
    QString Emissao(qint64 Titulo)
    {
        return VistoDeFora(QStringLiteral("SELECT TO_CHAR(DATA_EMISSAO, 'YYYYMMDD') FROM KORVA_FIN.TITULO_PAGAR "
                                          "WHERE SEQUENCIAL_TITULO_PAGAR = %1")
                               .arg(Titulo))
            .toString();
    }
    qint64 Modalidade(qint64 Titulo)
    {
        return VistoDeFora(QStringLiteral("SELECT ID_TITULO_PAGAR_MODALIDADE FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE "
                                          "WHERE SEQUENCIAL_TITULO_PAGAR = %1")
                               .arg(Titulo))
            .toLongLong();
    }

    // A record of the bank's answer, built field by field at its positions (1-based).
    struct Registro_ {
        QString l;
        explicit Registro_(int Largura) : l(Largura, u' ') {}
        Registro_ &P(int Pos, const QString &Texto)
        {
            l.replace(Pos - 1, Texto.size(), Texto);
            return *this;
        }
    };
    // A segment J of a bank's CNAB 240 answer: lote 1, the boleto, its favoured party and
    // due date, paid on the 28th, the item, the first code, and the amounts where the
    // bank puts them; and the J-52 after it, the company's CNPJ echoed.
    static QString RespostaJ(const char *Banco, const char *Sequencia, const QString &Codigo, const QString &Item,
                             const char *Vencimento, const char *Ocorrencia,
                             std::initializer_list<std::pair<int, const char *>> Valores)
    {
        Registro_ j(240);
        j.P(1, QLatin1String(Banco) + QStringLiteral("00013") + QLatin1String(Sequencia) + QStringLiteral("J000"))
            .P(18, Codigo)
            .P(62, "EMBALAGENS OESTE PARANAENSE LT")
            .P(92, QLatin1String(Vencimento))
            .P(145, "28122026")
            .P(183, Item)
            .P(231, QLatin1String(Ocorrencia));
        for (const auto &[posicao, valor] : Valores)
            j.P(posicao, QLatin1String(valor));
        return j.l;
    }
    static QString RespostaJ52(const char *Banco, const char *Sequencia)
    {
        return Registro_(240)
            .P(1, QLatin1String(Banco) + QStringLiteral("00013") + QLatin1String(Sequencia) + QStringLiteral("J 0052"))
            .P(20, "2011444777000161")
            .l;
    }
    // The answer written to a file and read by the bank's reader into the return window;
    // one text per row, the named columns joined by "|".
    QStringList Retorno(const QStringList &Linhas, const char *Exportacao, const std::vector<const char *> &Colunas)
    {
        const QString caminho = Dir + QStringLiteral("RETORNO.RET");
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write((Linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        f.close();
        TF_Processar_Retorno janela(nullptr);
        TF_Processar_Retorno *F = &janela;
        F->Edit2->SetText(caminho);
        biblioteca.Export<void (*)(TF_Processar_Retorno **)>(Exportacao)(&F);
        Legenda = F->Label8->Caption();
        Processa = F->b_processa->Enabled();
        QStringList rows;
        TQuery *q = F->Q_Retorno;
        for (q->First(); !q->Eof(); q->Next()) {
            QStringList c;
            for (const char *n : Colunas)
                c << q->FieldByName(QString::fromLatin1(n))->AsString();
            rows << c.join(u'|');
        }
        return rows;
    }

    QString Dir; // ends with "/"
    KorvaFinLibrary biblioteca;
    QString Legenda;
    bool Processa = false;
};
