// The payment-method window at its default size shows every text and number of the
// record whole, on every page of every bank's tab: each control bound to a column takes
// the widest realistic value of the column's schema length (read from the host's schema:
// upper-case names, codes of all their digits, amounts up to 99.999.999,99) and must show
// all of it; a long name typed, saved and reopened reads whole, and the next record too.
#include "regras_fixture.h"

#include "fixture/captura_tela.h"
#include "fixture/texto_inteiro.h"
#include "paymethod/abas_banco.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/dbctrls.h"

#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include <set>

namespace {

// A column of the record as the schema declares it: text of Tamanho characters, or a
// number of Tamanho digits with Casas decimals.
struct Declarada {
    bool Texto = false;
    bool Data = false;
    int Tamanho = 0;
    int Casas = 0;
};

// Columns that hold digits however the schema types them: codes, accounts, documents,
// bar codes and their parts.
bool SoDigitos(const QString &Coluna)
{
    static const QRegularExpression digitos(QStringLiteral(
        "^(CODIGO_(BANCO|AGENCIA|COMPENSACAO|BARRA|RECEITA|MUNICIPIO|FILIAL|DIVIDA)|CONTA_|DIGITO_|CNPJ|CPF|"
        "LINHA_DIGITAVEL|CAMPO_LIVRE|FATOR_|NOSSO_NUMERO|RENAVAM|NOVO_RENAVAM|NUMERO_|ID_|INSCRICAO_|EXERCICIO|"
        "PAGAMENTO_FGTS|MOEDA|HORA_)"));
    return digitos.match(Coluna).hasMatch();
}

// What a control is given for its column: empty when the control is not one the test
// fills (a list of fixed choices, a look-up, a column the window's own logic owns).
QVariant Valor(const QString &Coluna, const Declarada &d)
{
    static const std::set<QString> proprias = {QStringLiteral("CODIGO_BANCO_MODALIDADE"),
                                               QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("ID_TIPO_CODBAR"),
                                               QStringLiteral("TIPO_CHAVE"), QStringLiteral("LAYOUT")};
    if (proprias.count(Coluna) || (d.Tamanho == 0 && !d.Data))
        return QVariant();
    if (d.Data)
        return QDateTime(QDate(2026, 12, 28), QTime(0, 0));
    if (d.Texto)
        return SoDigitos(Coluna) ? DigitosLongos(d.Tamanho) : NomeLongo(d.Tamanho);
    if (d.Casas > 0)
        return 99999999.99;
    return DigitosLongos(std::min(d.Tamanho, 10)).toLongLong();
}

class TextosDaModalidade : public RegrasModalidade {
protected:
    std::map<QString, Declarada> Colunas()
    {
        std::map<QString, Declarada> m;
        const SqlResult r = Fora->Execute(
            QStringLiteral("SELECT p.name, p.type FROM pragma_table_xinfo('KORVA_FIN.TITULO_PAGAR_MODALIDADE') p"));
        static const QRegularExpression tipo(QStringLiteral("^(\\w+)\\s*(?:\\(\\s*(\\d+)\\s*(?:,\\s*(\\d+))?\\))?"));
        for (const auto &l : r.Rows) {
            const QRegularExpressionMatch t = tipo.match(l[1].toString().toUpper());
            Declarada d;
            d.Texto = t.captured(1).contains(QLatin1String("CHAR"));
            d.Tamanho = t.captured(2).toInt();
            d.Casas = t.captured(3).toInt();
            d.Data = t.captured(1) == u"DATE";
            m[l[0].toString().toUpper()] = d;
        }
        // The record's columns of other tables: the banks' names (BANCO.NOME VARCHAR2(60)) and
        // the typed line's blocks of twelve digits.
        for (const char *c : {"BANCO_CREDITO", "BANCO_MODALIDADE"})
            m[QString::fromLatin1(c)] = Declarada{true, false, 60, 0};
        for (int b = 1; b <= 4; ++b)
            m[QStringLiteral("LINHA_DIGITAVEL_BLOCO%1").arg(b)] = Declarada{true, false, 12, 0};
        return m;
    }
};

// Every page of every bank's tab, reached by each entry of its modality list as the user
// picks it (and each page by its tab besides), each control bound to a record column that
// takes a text, a number or a date, and each list and look-up with its longest entry, at the
// default size.
TEST_F(TextosDaModalidade, ModalidadeScreenshotOfEveryBanksPagesWithTheLongestValueOfEachColumn)
{
    const std::map<QString, Declarada> colunas = Colunas();
    ASSERT_GT(colunas.size(), 50u);
    int medidos = 0, datas = 0, listas = 0;
    for (const TAbaBanco &aba : AbasBanco()) {
        SCOPED_TRACE(aba.Nome);
        const QString leiaute = aba.Leiaute == TLeiauteAba::Cnab240 ? QStringLiteral("CNAB 240")
            : aba.Banco == 237                                      ? QStringLiteral("PAGFOR")
                                                                    : QString();
        NovoRegistro(aba.Banco, leiaute, [&] {
            const QSize tamanho = M()->size();
            auto *paginas = dynamic_cast<TPageControl *>(C(aba.Paginas));
            ASSERT_NE(paginas, nullptr) << aba.Paginas;
            M()->show();
            // Fills every column the window shows, then measures what shows.
            const auto confere = [&](const std::string &Onde, bool Foto) {
                std::set<QString> escritas;
                std::vector<std::pair<TControl *, QString>> ligados;
                for (QWidget *w : M()->findChildren<QWidget *>()) {
                    auto *l = dynamic_cast<TDBControlLink *>(w);
                    auto *c = dynamic_cast<TControl *>(w);
                    if (!l || !c || !l->Field() || l->Field()->DataSet() != QM())
                        continue;
                    if (!qobject_cast<QLabel *>(w) && !qobject_cast<QLineEdit *>(w))
                        continue; // the lists' choices are the bank's own texts
                    const QString coluna = l->Field()->FieldName().toUpper();
                    const auto d = colunas.find(coluna);
                    if (d == colunas.end())
                        continue;
                    const QVariant v = Valor(coluna, d->second);
                    if (v.isNull())
                        continue;
                    ligados.emplace_back(c, coluna);
                    if (escritas.insert(coluna).second) {
                        if (v.typeId() == QMetaType::QString)
                            l->Field()->SetAsString(v.toString());
                        else if (v.typeId() == QMetaType::QDateTime)
                            l->Field()->SetAsDateTime(v.toDateTime());
                        else
                            l->Field()->SetAsFloat(v.toDouble());
                    }
                }
                M()->grab(); // laid out as drawn
                EXPECT_EQ(M()->size(), tamanho) << Onde;
                // Each list and look-up bound to the record shows its longest entry whole: the window's
                // own modality texts, the bank's codes as the demo stores them.
                for (QComboBox *lista : M()->findChildren<QComboBox *>()) {
                    auto *l = dynamic_cast<TDBControlLink *>(lista);
                    if (!l || !l->Field() || l->Field()->DataSet() != QM() || !lista->isVisibleTo(M()))
                        continue;
                    QString maior;
                    for (int i = 0; i < lista->count(); ++i)
                        if (lista->fontMetrics().horizontalAdvance(lista->itemText(i)) >
                            lista->fontMetrics().horizontalAdvance(maior))
                            maior = lista->itemText(i);
                    if (maior.isEmpty())
                        continue; // a bank's code list the demo does not fill
                    const std::string nome = dynamic_cast<TControl *>(lista)->Name().toStdString();
                    ++medidos;
                    ++listas;
                    const QString falta = FaltaEspaco(lista, maior);
                    EXPECT_TRUE(falta.isEmpty())
                        << aba.Nome << " " << Onde << " " << nome << " (" << l->Field()->FieldName().toStdString()
                        << ") '" << maior.toStdString() << "' " << falta.toStdString();
                }
                for (const auto &[c, coluna] : ligados) {
                    QWidget *w = c->Widget();
                    if (!w->isVisibleTo(M()))
                        continue;
                    ++medidos;
                    if (colunas.at(coluna).Data)
                        ++datas;
                    const QString mostrado = TextoMostrado(w);
                    const QString falta = FaltaEspaco(w, mostrado);
                    EXPECT_TRUE(falta.isEmpty())
                        << aba.Nome << " " << Onde << " " << c->Name().toStdString() << " (" << coluna.toStdString()
                        << ") '" << mostrado.toStdString() << "' " << falta.toStdString();
                    // Nor does it lie on a neighbour.
                    for (QObject *o : w->parentWidget()->children()) {
                        auto *v = qobject_cast<QWidget *>(o);
                        if (v && v != w && v->isVisibleTo(M()) && dynamic_cast<TControl *>(v)) {
                            EXPECT_FALSE(v->geometry().intersects(w->geometry()))
                                << aba.Nome << " " << Onde << " " << c->Name().toStdString() << " on "
                                << dynamic_cast<TControl *>(v)->Name().toStdString();
                        }
                    }
                }
                const QString arquivo = QStringLiteral("modalidade_textos_%1_%2.png")
                                            .arg(QString::fromLatin1(aba.Nome), paginas->ActivePage()->Name());
                if (Foto &&
                    std::set<QString>{QStringLiteral("modalidade_textos_TabItau_TabDupBancariaItau.png"),
                                      QStringLiteral("modalidade_textos_TabBrasil_TabTributoBB.png"),
                                      QStringLiteral("modalidade_textos_TabBradesco_TabSheet_cc.png")}
                        .count(arquivo))
                    SalvaTela(M(), Db.TempDir(), arquivo);
            };
            if (auto *lista = aba.ListaModalidade ? dynamic_cast<TDBComboBox *>(C(aba.ListaModalidade)) : nullptr)
                for (int i = 0; i < lista->Items().size(); ++i) {
                    lista->SetItemIndex(i);
                    Q_EMIT lista->activated(i);
                    confere(lista->Items()[i].toStdString(), true);
                }
            for (int p = 0; p < paginas->PageCount(); ++p) {
                paginas->SetActivePage(paginas->Pages(p));
                confere(paginas->Pages(p)->Name().toStdString(), false);
            }
        });
    }
    EXPECT_GT(medidos, 100);
    EXPECT_GT(datas, 0);
    EXPECT_GT(listas, 0);
}

// A favoured name of sixty capitals typed over a stored Santander method, saved and
// reopened, reads whole; the next method shows its own name whole in the same place.
TEST_F(TextosDaModalidade, ALongFavouredNameTypedSavedAndReopenedReadsWhole)
{
    const QString nome = NomeLongo(60);
    for (const qint64 id : {9001, 9002})
        InsereModalidade(id, kTitulo, 100, QStringLiteral("DESCRICAO_MODALIDADE, RAZAO_SOCIAL_FAVORECIDO"),
                         QStringLiteral("'Crédito em Conta Corrente', 'Papelaria São João Ltda'"));
    Commit(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET CODIGO_BANCO_MODALIDADE = 33 "
                          "WHERE ID_TITULO_PAGAR_MODALIDADE IN (9001, 9002)"));
    const auto edit = [&] { return dynamic_cast<TDBEdit *>(C("dbeRazaoFavorecidoSantander")); };
    NaPagina(kTitulo, [&] {
        ASSERT_TRUE(QM()->Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), 9001));
        EXPECT_EQ(Modifica([&] {
                      M()->show();
                      TDBEdit *e = edit();
                      ASSERT_NE(e, nullptr);
                      M()->SetActiveControl(e);
                      e->selectAll();
                      QTest::keyClicks(e, nome);
                      EXPECT_EQ(e->Text(), nome);
                  }),
                  QString());
        M()->hide();
    });
    EXPECT_EQ(Armazenadas(kTitulo).at(9001).at(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO")), nome);
    for (const auto &caso :
         {std::pair{qint64(9001), nome}, {qint64(9002), QStringLiteral("Papelaria São João Ltda")}}) {
        const qint64 id = caso.first;
        const QString esperado = caso.second;
        AbreRegistro(kTitulo, id, [&] {
            M()->show();
            M()->grab();
            TDBEdit *e = edit();
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->Text(), esperado);
            const QString falta = FaltaEspaco(e, e->Text());
            EXPECT_TRUE(falta.isEmpty()) << id << " " << falta.toStdString();
            M()->hide();
        });
    }
}

} // namespace
