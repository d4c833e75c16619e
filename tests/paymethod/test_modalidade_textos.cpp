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
#include "platform/ui/dbgrids.h"
#include "platform/ui/stdctrls.h"
#include "paymethod/grade_campos_boleto.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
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

// The widest wording the banks' layouts give a code, as the window's own lists carry it from
// them: every tab's modality entries and the choices of its groups.
QString RedacaoMaisLarga(const QFontMetrics &Fm)
{
    QString maior;
    const auto mede = [&](const char *Texto) {
        const QString t = QString::fromUtf8(Texto).trimmed();
        if (Fm.horizontalAdvance(t) > Fm.horizontalAdvance(maior))
            maior = t;
    };
    for (const TAbaBanco &aba : AbasBanco()) {
        for (const TOpcaoModalidade &o : aba.Modalidades)
            mede(o.Texto);
        for (const TItensCampo &i : aba.Itens)
            for (const TOpcaoModalidade &o : *i.Itens)
                mede(o.Texto);
    }
    return maior;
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
        // The social-security payment code's description, at the length its table declares (the
        // code's exit writes it whole).
        const SqlResult inss =
            Fora->Execute(QStringLiteral("SELECT p.type FROM pragma_table_xinfo('KORVA_RH.PARAMETRO_PAGAMENTO_INSS') p "
                                         "WHERE UPPER(p.name) = 'DESCRICAO'"));
        if (!inss.Rows.isEmpty())
            m[QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS")] =
                Declarada{true, false, tipo.match(inss.Rows[0][0].toString().toUpper()).captured(2).toInt(), 0};
        return m;
    }
    void LayoutDoUsuario();
    // The title's stored method Id changed in the shown window as the user does and saved: the
    // refusal's message, empty when saved.
    QString AlteraMetodo(qint64 Id, const std::function<void()> &Preenche)
    {
        QString recusa;
        NaPagina(kTitulo, [&] {
            ASSERT_TRUE(QM()->Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), Id));
            recusa = Modifica([&] {
                M()->show();
                Preenche();
            });
            M()->hide();
        });
        return recusa;
    }
    QSize Tamanho; // the window's size before it was first shown
    // The layout that shows the tab (Bradesco's two tabs by their bank's layout).
    static QString LeiauteDe(const TAbaBanco &Aba)
    {
        return Aba.Leiaute == TLeiauteAba::Cnab240 ? QStringLiteral("CNAB 240")
            : Aba.Banco == 237                     ? QStringLiteral("PAGFOR")
                                                   : QString();
    }
    // A new record on every bank's tab at the window's default size: Confere runs after each
    // entry of the tab's modality list picked as the user picks it (PorLista), then on each
    // page reached by its tab.
    void CadaPagina(
        const std::function<void(const TAbaBanco &, TPageControl *, const std::string &Onde, bool PorLista)> &Confere)
    {
        for (const TAbaBanco &aba : AbasBanco()) {
            SCOPED_TRACE(aba.Nome);
            NovoRegistro(aba.Banco, LeiauteDe(aba), [&] {
                auto *paginas = dynamic_cast<TPageControl *>(C(aba.Paginas));
                ASSERT_NE(paginas, nullptr) << aba.Paginas;
                Tamanho = M()->size();
                M()->show();
                // The window's own entries, or the bank's codes the demo lists.
                if (auto *lista = aba.ListaModalidade ? dynamic_cast<QComboBox *>(C(aba.ListaModalidade)) : nullptr)
                    for (int i = 0; i < lista->count(); ++i) {
                        lista->setCurrentIndex(i);
                        Q_EMIT lista->activated(i);
                        Confere(aba, paginas, lista->itemText(i).toStdString(), true);
                    }
                for (int p = 0; p < paginas->PageCount(); ++p) {
                    paginas->SetActivePage(paginas->Pages(p));
                    Confere(aba, paginas, paginas->Pages(p)->Name().toStdString(), false);
                }
            });
        }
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
    ASSERT_GT(colunas.count(QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS")), 0u);
    int medidos = 0, datas = 0, listas = 0, descricoesInss = 0;
    CadaPagina([&](const TAbaBanco &aba, TPageControl *paginas, const std::string &Onde, bool Foto) {
        // Fills every column the window shows, then measures what shows.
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
        EXPECT_EQ(M()->size(), Tamanho) << Onde;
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
            const std::string nome = dynamic_cast<TControl *>(lista)->Name().toStdString();
            EXPECT_FALSE(maior.isEmpty()) << aba.Nome << " " << Onde << " " << nome << " offers nothing";
            ++medidos;
            ++listas;
            const QString falta = FaltaEspaco(lista, maior);
            EXPECT_TRUE(falta.isEmpty()) << aba.Nome << " " << Onde << " " << nome << " ("
                                         << l->Field()->FieldName().toStdString() << ") '" << maior.toStdString()
                                         << "' " << falta.toStdString();
            // A bank's code list holds the bank's wording of its codes: as wide as the widest the
            // banks' layouts give (DESCRICAO's hundred characters are room no bank's wording takes).
            if (dynamic_cast<TDBLookupComboBox *>(lista)) {
                const QString redacao = RedacaoMaisLarga(lista->fontMetrics());
                const QString faltaRedacao = FaltaEspaco(lista, redacao);
                EXPECT_TRUE(faltaRedacao.isEmpty()) << aba.Nome << " " << Onde << " " << nome << " '"
                                                    << redacao.toStdString() << "' " << faltaRedacao.toStdString();
            }
        }
        for (const auto &[c, coluna] : ligados) {
            QWidget *w = c->Widget();
            if (!w->isVisibleTo(M()))
                continue;
            ++medidos;
            if (colunas.at(coluna).Data)
                ++datas;
            if (coluna == u"DESCRICAO_PARAMETRO_PAG_INSS")
                ++descricoesInss;
            const QString mostrado = TextoMostrado(w);
            const QString falta = FaltaEspaco(w, mostrado);
            EXPECT_TRUE(falta.isEmpty()) << aba.Nome << " " << Onde << " " << c->Name().toStdString() << " ("
                                         << coluna.toStdString() << ") '" << mostrado.toStdString() << "' "
                                         << falta.toStdString();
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
                              QStringLiteral("modalidade_textos_TabBradesco_TabSheet_cc.png"),
                              QStringLiteral("modalidade_textos_TabUnibanco_TabTributoUnb.png"),
                              QStringLiteral("modalidade_textos_tabSofisa_tabSofisaTributo.png")}
                .count(arquivo))
            SalvaTela(M(), Db.TempDir(), arquivo);
    });
    EXPECT_GT(medidos, 100);
    EXPECT_GT(datas, 0);
    EXPECT_GT(listas, 0);
    EXPECT_GT(descricoesInss, 0);
}

// What a radio group shows of its title and its choices: empty when each choice's text
// lies whole inside its button, every button inside the group's frame and on none of the
// others, and the title within the group's width.
QString GrupoCortado(QGroupBox *G)
{
    QStringList falta;
    const QFontMetrics fm = G->fontMetrics();
    if (fm.horizontalAdvance(G->title()) + 16 > G->width())
        falta << QStringLiteral("title '%1' needs %2, has %3")
                     .arg(G->title())
                     .arg(fm.horizontalAdvance(G->title()) + 16)
                     .arg(G->width());
    const QRect moldura = G->contentsRect();
    const QList<QRadioButton *> botoes = G->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
    for (QRadioButton *b : botoes) {
        if (!b->isVisibleTo(G))
            continue;
        const QSize precisa = b->sizeHint();
        if (precisa.width() > b->width() || b->minimumSizeHint().height() > b->height())
            falta << QStringLiteral("'%1' needs %2x%3, has %4x%5")
                         .arg(b->text())
                         .arg(precisa.width())
                         .arg(b->minimumSizeHint().height())
                         .arg(b->width())
                         .arg(b->height());
        if (!moldura.contains(b->geometry()))
            falta << QStringLiteral("'%1' beyond the frame").arg(b->text());
        for (QRadioButton *o : botoes)
            if (o != b && o->isVisibleTo(G) && o->geometry().intersects(b->geometry()) && b->text() < o->text())
                falta << QStringLiteral("'%1' on '%2'").arg(b->text(), o->text());
    }
    return falta.join(QStringLiteral("; "));
}

// A bank's code list holds the bank's wording, which the closed look-up shows whole (above);
// an entry an installation stores at DESCRICAO's whole hundred characters still reads whole
// in the look-up's drop-down list, as wide as its widest entry, on each bank's credit page.
TEST_F(TextosDaModalidade, ABanksCodeOfAHundredCharactersReadsWholeInItsDropDownList)
{
    const SqlResult tamanho = Fora->Execute(QStringLiteral(
        "SELECT p.type FROM pragma_table_xinfo('KORVA_FIN.CODIGO_PAGAMENTO_BANCO') p WHERE UPPER(p.name) = 'DESCRICAO'"));
    ASSERT_FALSE(tamanho.Rows.isEmpty());
    static const QRegularExpression n(QStringLiteral("\\((\\d+)"));
    const QString longa = NomeLongo(n.match(tamanho.Rows[0][0].toString()).captured(1).toInt());
    ASSERT_GE(longa.size(), 100);
    const struct {
        int Banco;
        const char *Listas[4];
    } casos[] = {
        {637, {"cmbSofisaModalidade", "cmbFinalidadeDocSofisa", "cmbCompTipoServicoSofisa", "cmbFinalidadeTedSofisa"}},
        {756,
         {"DBLkC_ModalidadeSicoob", "cmbFinalidadeDocSicoob", "cmbCompTipoServicoSicoob", "cmbFinalidadeTedSicoob"}},
        {41,
         {"cmbBanrisulModalidade", "cmbFinalidadeDocBanrisul", "cmbCompTipoServicoBanrisul",
          "cmbFinalidadeTedBanrisul"}}};
    for (const auto &c : casos)
        for (const char *lista : {"M", "D", "C", "T"})
            Commit(
                QStringLiteral("INSERT INTO KORVA_FIN.CODIGO_PAGAMENTO_BANCO (CODIGO_BANCO, LISTA, CODIGO, DESCRICAO) "
                               "VALUES (%1, '%2', '99', '%3')")
                    .arg(c.Banco)
                    .arg(QString::fromLatin1(lista), longa));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.Banco);
        NovoRegistro(c.Banco, QString(), [&] {
            M()->show();
            Registro("MODALIDADE_PAGAMENTO")->SetAsString(QStringLiteral("01"));
            M()->AplicaModalidade();
            M()->grab();
            for (const char *nome : c.Listas) {
                auto *l = dynamic_cast<QComboBox *>(C(nome));
                ASSERT_NE(l, nullptr) << nome;
                ASSERT_TRUE(l->isVisibleTo(M())) << nome;
                const int linha = l->findText(longa);
                ASSERT_GE(linha, 0) << nome;
                l->showPopup();
                // The entry's text and the margin an item view keeps either side of it.
                const int precisa = l->view()->fontMetrics().horizontalAdvance(l->itemText(linha)) +
                    2 * (l->view()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, l->view()) + 1);
                const int tem = l->view()->viewport()->width();
                EXPECT_LE(precisa, tem) << nome << ": the entry needs " << precisa << ", the list has " << tem;
                l->hidePopup();
            }
        });
    }
}

// The longest complement of Sofisa's list picked on a stored Sofisa credit, saved and
// reopened, reads whole in its look-up; the next method (Sicoob's, another complement)
// shows its own whole.
TEST_F(TextosDaModalidade, ALongCodeOfTheBanksListPickedSavedAndReopenedReadsWhole)
{
    for (const auto &[id, banco, complemento] : {std::tuple{qint64(9001), 637, "07"}, {qint64(9002), 756, "07"}})
        InsereModalidade(
            id, kTitulo, 100,
            QStringLiteral("DESCRICAO_MODALIDADE, COMP_TIPO_SERVICO, FINALIDADE_DOC, FINALIDADE_TED, "
                           "CODIGO_BANCO_FORNECEDOR, CODIGO_AGENCIA_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR, "
                           "DIGITO_CONTA_FORNECEDOR"),
            QStringLiteral("'Crédito em Conta Corrente', '%1', '20', '5', %2, 1234, 56789, '0'")
                .arg(QString::fromLatin1(complemento))
                .arg(banco));
    Commit(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET CODIGO_BANCO_MODALIDADE = "
                          "CODIGO_BANCO_FORNECEDOR WHERE ID_TITULO_PAGAR_MODALIDADE IN (9001, 9002)"));
    const QString prebenda = QStringLiteral("Pagamento de prebenda (Remuneração a padres e sacerdotes)");
    EXPECT_EQ(AlteraMetodo(9001,
                           [&] {
                               auto *l = dynamic_cast<QComboBox *>(C("cmbCompTipoServicoSofisa"));
                               ASSERT_NE(l, nullptr);
                               const int i = l->findText(prebenda);
                               ASSERT_GE(i, 0);
                               l->setCurrentIndex(i);
                               Q_EMIT l->activated(i);
                           }),
              QString());
    EXPECT_EQ(Armazenadas(kTitulo).at(9001).at(QStringLiteral("COMP_TIPO_SERVICO")), u"19");
    EXPECT_EQ(Armazenadas(kTitulo).at(9002).at(QStringLiteral("COMP_TIPO_SERVICO")), u"07");
    const struct {
        qint64 Id;
        const char *Lista;
        QString Texto;
    } casos[] = {{9001, "cmbCompTipoServicoSofisa", prebenda},
                 {9002, "cmbCompTipoServicoSicoob", QStringLiteral("Pagamento a Fornecedores")}};
    for (const auto &caso : casos)
        AbreRegistro(kTitulo, caso.Id, [&] {
            const qint64 id = caso.Id;
            const char *lista = caso.Lista;
            const QString &texto = caso.Texto;
            M()->show();
            M()->grab();
            auto *l = dynamic_cast<QComboBox *>(C(lista));
            ASSERT_NE(l, nullptr);
            ASSERT_TRUE(l->isVisibleTo(M())) << id;
            EXPECT_EQ(l->currentText(), texto) << id;
            const QString falta = FaltaEspaco(l, l->currentText());
            EXPECT_TRUE(falta.isEmpty()) << id << " " << falta.toStdString();
            M()->hide();
        });
}

// A boleto of the bank at the largest value a bar code carries (99.999.999,99, or the
// cents given), as its
// bar code (Forma 0) or its typed line (Forma 1): the general digit by modulus 11, the
// typed line's three field digits by modulus 10, as the banks' federation publishes them.
QString BoletoDoBanco(int Banco, int Forma, const QString &Centavos = QStringLiteral("9999999999"))
{
    const QString semDigito = QStringLiteral("%1").arg(Banco, 3, 10, QLatin1Char('0')) + QStringLiteral("9") +
        QStringLiteral("9999") + Centavos + QStringLiteral("1234567890123456789012345");
    int soma = 0, peso = 2;
    for (int i = semDigito.size() - 1; i >= 0; --i) {
        soma += semDigito[i].digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    const QString geral = QString::number(r == 0 || r == 1 || r == 10 ? 1 : 11 - r);
    QString codBar = semDigito.left(4) + geral + semDigito.mid(4);
    if (Forma == 0)
        return codBar;
    const auto modulo10 = [](const QString &campo) {
        int s = 0, p = 2;
        for (int i = campo.size() - 1; i >= 0; --i) {
            const int d = campo[i].digitValue() * p;
            s += d / 10 + d % 10;
            p = p == 2 ? 1 : 2;
        }
        return QString::number((10 - s % 10) % 10);
    };
    const QString c1 = codBar.left(4) + codBar.mid(19, 5), c2 = codBar.mid(24, 10), c3 = codBar.mid(34, 10);
    return c1 + modulo10(c1) + c2 + modulo10(c2) + c3 + modulo10(c3) + geral + codBar.mid(5, 14);
}

// The bar-code field grid of every bank's boleto page shows each field whole in both its
// columns: the demo's layouts (both entry forms) cut from a boleto of the largest value,
// and a layout a user typed in the bank's window with descriptions of the schema's sixty
// capitals and the longest fields an entry form holds (the whole bar code, 44 digits; the
// whole typed line, 47).
// Every radio group of every page of every bank's tab, each modality picked as the user
// picks it and each page by its tab: each choice whole in its button and its group, no
// button on another, the group inside its page and on no neighbour.
TEST_F(TextosDaModalidade, ModalidadeScreenshotOfEveryRadioGroupWithEachChoiceWhole)
{
    int grupos = 0;
    CadaPagina([&](const TAbaBanco &aba, TPageControl *paginas, const std::string &Onde, bool) {
        M()->grab(); // laid out as drawn
        for (QGroupBox *g : M()->findChildren<QGroupBox *>()) {
            if (!g->isVisibleTo(M()) || g->findChildren<QRadioButton *>().isEmpty())
                continue;
            ++grupos;
            const std::string nome = dynamic_cast<TControl *>(g) ? dynamic_cast<TControl *>(g)->Name().toStdString()
                                                                 : g->objectName().toStdString();
            const QString falta = GrupoCortado(g);
            EXPECT_TRUE(falta.isEmpty()) << aba.Nome << " " << Onde << " " << nome << ": " << falta.toStdString();
            const QString fora = ForaDaJanela(g);
            EXPECT_TRUE(fora.isEmpty()) << aba.Nome << " " << Onde << " " << nome << " " << fora.toStdString();
            for (QObject *o : g->parentWidget()->children()) {
                auto *v = qobject_cast<QWidget *>(o);
                if (v && v != g && v->isVisibleTo(M()) && dynamic_cast<TControl *>(v)) {
                    EXPECT_FALSE(v->geometry().intersects(g->geometry()))
                        << aba.Nome << " " << Onde << " " << nome << " on " << v->objectName().toStdString();
                }
            }
        }
        (void)paginas;
    });
    EXPECT_GT(grupos, 100);
}

// The longest choice of HSBC's purposes clicked on a stored HSBC credit, saved and reopened,
// stands chosen and whole in its group; the next method shows its own choice whole.
TEST_F(TextosDaModalidade, TheLongestChoiceClickedSavedAndReopenedReadsWhole)
{
    for (const qint64 id : {9001, 9002})
        InsereModalidade(
            id, kTitulo, 100,
            QStringLiteral("DESCRICAO_MODALIDADE, FINALIDADE_DOC, TIPO_CONTA, CODIGO_BANCO_FORNECEDOR, "
                           "CODIGO_AGENCIA_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR"),
            QStringLiteral("'Crédito Conta Corrente', '20', '1', 399, 1234, 56789, '0'"));
    Commit(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET CODIGO_BANCO_MODALIDADE = 399 "
                          "WHERE ID_TITULO_PAGAR_MODALIDADE IN (9001, 9002)"));
    const auto grupo = [&] { return dynamic_cast<QGroupBox *>(C("rgTipoServicoHSBC")); };
    // The widest choice of the group, as drawn.
    const auto maisLargo = [](QGroupBox *G) {
        QRadioButton *maior = nullptr;
        for (QRadioButton *b : G->findChildren<QRadioButton *>())
            if (!maior ||
                b->fontMetrics().horizontalAdvance(b->text()) > maior->fontMetrics().horizontalAdvance(maior->text()))
                maior = b;
        return maior;
    };
    QString escolhida;
    EXPECT_EQ(AlteraMetodo(9001,
                           [&] {
                               M()->grab();
                               QGroupBox *g = grupo();
                               ASSERT_NE(g, nullptr);
                               QRadioButton *b = maisLargo(g);
                               ASSERT_NE(b, nullptr);
                               escolhida = b->text();
                               QTest::mouseClick(b, Qt::LeftButton);
                               EXPECT_TRUE(b->isChecked());
                           }),
              QString());
    EXPECT_EQ(escolhida, u"Pagamento de Benefícios (Complementação Aposentaria/Pensão)");
    EXPECT_EQ(Armazenadas(kTitulo).at(9001).at(QStringLiteral("FINALIDADE_DOC")), u"90");
    EXPECT_EQ(Armazenadas(kTitulo).at(9002).at(QStringLiteral("FINALIDADE_DOC")), u"20");
    for (const auto &caso :
         {std::pair{qint64(9001), escolhida}, {qint64(9002), QStringLiteral("Pagamento de Fornecedores")}})
        AbreRegistro(kTitulo, caso.first, [&] {
            M()->show();
            M()->grab();
            QGroupBox *g = grupo();
            ASSERT_NE(g, nullptr);
            ASSERT_TRUE(g->isVisibleTo(M())) << caso.first;
            QString marcada;
            for (QRadioButton *b : g->findChildren<QRadioButton *>())
                if (b->isChecked())
                    marcada = b->text();
            EXPECT_EQ(marcada, caso.second) << caso.first;
            const QString falta = GrupoCortado(g);
            EXPECT_TRUE(falta.isEmpty()) << caso.first << " " << falta.toStdString();
            M()->hide();
        });
}

// A layout of Itaú's (type 9001) as a user types it in the bank's window: descriptions of
// sixty capitals, the whole bar code or typed line and the value.
void TextosDaModalidade::LayoutDoUsuario()
{
    const QString descricao = NomeLongo(60);
    Commit(QStringLiteral("INSERT INTO KORVA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, "
                          "CODIGO_BARRA_PADRAO) VALUES (9001, 341, 'Boleto com o código inteiro', 0)"));
    const struct {
        int Ordem, Tipo;
        const char *Coluna;
        int Posicao, Tamanho;
    } proprias[] = {{1, 0, "CODIGO_BARRA_BOLETO", 1, 44},
                    {2, 0, "VALOR_DOCUMENTO", 10, 10},
                    {3, 1, "LINHA_DIGITAVEL_BOLETO", 1, 47},
                    {4, 1, "VALOR_DOCUMENTO", 38, 10}};
    for (const auto &p : proprias)
        Commit(QStringLiteral("INSERT INTO KORVA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, "
                              "CODIGO_BANCO, ORDEM, DESCRICAO, NOME_CAMPO, POSICAO, TAMANHO, TIPO) VALUES "
                              "(%1, 9001, 341, %2, '%3', '%4', %5, %6, %7)")
                   .arg(990000 + p.Ordem)
                   .arg(p.Ordem)
                   .arg(p.Ordem % 2 ? descricao : descricao.left(59) + QLatin1Char('X'))
                   .arg(QString::fromLatin1(p.Coluna))
                   .arg(p.Posicao)
                   .arg(p.Tamanho)
                   .arg(p.Tipo));
}

TEST_F(TextosDaModalidade, BoletoFieldGridShowsEveryDescriptionAndFieldWholeOnEveryBanksPage)
{
    LayoutDoUsuario();
    const SqlResult layouts = Fora->Execute(QStringLiteral(
        "SELECT DISTINCT ID_TIPO_CODBAR, CODIGO_BANCO, TIPO FROM KORVA_FIN.CONFIG_BOLETO ORDER BY 1, 3"));
    ASSERT_GE(layouts.Rows.size(), 6u);
    int medidas = 0;
    for (const TAbaBanco &aba : AbasBanco()) {
        if (!aba.Boleto.Edit || aba.Boleto.Modalidades.empty())
            continue;
        SCOPED_TRACE(aba.Nome);
        const QString leiaute = aba.Leiaute == TLeiauteAba::Cnab240 ? QStringLiteral("CNAB 240")
            : aba.Banco == 237                                      ? QStringLiteral("PAGFOR")
                                                                    : QString();
        NovoRegistro(aba.Banco, leiaute, [&] {
            M()->show();
            // The boleto modality picked in the tab's list as the user picks it.
            const QString boleto = QString::fromLatin1(aba.Boleto.Modalidades.back());
            int item = -1;
            for (size_t i = 0; i < aba.Modalidades.size(); ++i)
                if (item < 0 && QString::fromLatin1(aba.Modalidades[i].Codigo) == boleto)
                    item = int(i);
            if (auto *lista = dynamic_cast<TDBComboBox *>(C(aba.ListaModalidade)); lista && item >= 0) {
                lista->SetItemIndex(item);
                Q_EMIT lista->activated(item);
            } else {
                Registro("MODALIDADE_PAGAMENTO")->SetAsString(boleto);
                M()->AplicaModalidade();
            }
            auto *edit = dynamic_cast<TCustomEdit *>(C(aba.Boleto.Edit));
            auto *grupo = dynamic_cast<TRadioGroupBase *>(C(aba.Boleto.Layout));
            ASSERT_NE(edit, nullptr);
            ASSERT_NE(grupo, nullptr);
            TDBGrid *grade = nullptr;
            for (const TAbaMontada &m : M()->Abas)
                if (m.Aba->Nome == aba.Nome)
                    grade = m.GradeCampos;
            ASSERT_NE(grade, nullptr);
            for (const auto &l : layouts.Rows) {
                const int tipo = l[0].toInt(), banco = l[1].toInt(), forma = l[2].toInt();
                Registro("CODIGO_BANCO_FORNECEDOR")->SetAsFloat(banco);
                Registro("ID_TIPO_CODBAR")->SetAsFloat(tipo);
                grupo->SetItemIndex(forma);
                // As the reader or the keyboard enters it, then Enter.
                edit->SetText(BoletoDoBanco(banco, forma));
                M()->SetarCodBarraBoleto();
                M()->grab();
                ASSERT_TRUE(M()->Q_Grid->Active()) << tipo << "/" << forma;
                ASSERT_TRUE(grade->isVisibleTo(M())) << tipo << "/" << forma;
                ASSERT_TRUE(ForaDaJanela(grade).isEmpty()) << ForaDaJanela(grade).toStdString();
                for (int r = 0; r < M()->Q_Grid->RecordCount(); ++r)
                    for (int c = 0; c < 2; ++c) {
                        const QString texto = grade->CellText(r, c);
                        ++medidas;
                        const QString falta = FaltaNaColuna(grade, c, texto);
                        EXPECT_TRUE(falta.isEmpty()) << "type " << tipo << " form " << forma << " row " << r << " '"
                                                     << texto.toStdString() << "' " << falta.toStdString();
                    }
                if (tipo == 9001 && forma == 1 && aba.Banco == 341)
                    SalvaTela(M(), Db.TempDir(), QStringLiteral("modalidade_textos_grade_campos.png"));
            }
        });
    }
    EXPECT_GT(medidas, 100);
}

// A typed line entered on a stored Itaú method (the title's 1.000,00 over its former
// 100,00), saved and reopened: the grid, built again by the user's click on "Linha
// Digitável", shows the stored line and value whole; the next method shows its own.
TEST_F(TextosDaModalidade, BoletoFieldGridOfALongCodeSavedAndReopenedReadsWhole)
{
    LayoutDoUsuario();
    const QString antes = BoletoDoBanco(341, 1, QStringLiteral("0000010000"));
    // The next method is another title's (a title's methods add up to its value).
    constexpr qint64 kOutroTitulo = 5061;
    for (const qint64 id : {9001, 9002})
        InsereModalidade(
            id, id == 9001 ? kTitulo : kOutroTitulo, id == 9001 ? 1000 : 100,
            QStringLiteral("DESCRICAO_MODALIDADE, CODIGO_BANCO_FORNECEDOR, ID_TIPO_CODBAR, "
                           "LINHA_DIGITAVEL_BOLETO, VALOR_DOCUMENTO"),
            QStringLiteral("'PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS', 341, 9001, '%1', 100").arg(antes));
    Commit(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET CODIGO_BANCO_MODALIDADE = 341, "
                          "MODALIDADE_PAGAMENTO = '31' WHERE ID_TITULO_PAGAR_MODALIDADE IN (9001, 9002)"));
    const QString linha = BoletoDoBanco(341, 1, QStringLiteral("0000100000"));
    const auto grade = [&] {
        for (const TAbaMontada &m : M()->Abas)
            if (QString::fromLatin1(m.Aba->Nome) == u"TabItau")
                return m.GradeCampos;
        return static_cast<TDBGrid *>(nullptr);
    };
    const auto layout = [&] { return dynamic_cast<TRadioGroupBase *>(C("rgTipoLayoutItau")); };
    EXPECT_EQ(AlteraMetodo(9001,
                           [&] {
                               layout()->SetItemIndex(1);
                               auto *e = dynamic_cast<TCustomEdit *>(C("edtCodBarItau"));
                               ASSERT_NE(e, nullptr);
                               M()->SetActiveControl(e);
                               QTest::keyClicks(e->Widget(), linha);
                               QTest::keyClick(e->Widget(), Qt::Key_Return);
                               ASSERT_TRUE(M()->Q_Grid->Active());
                           }),
              QString());
    EXPECT_EQ(Armazenadas(kTitulo).at(9001).at(QStringLiteral("LINHA_DIGITAVEL_BOLETO")), linha);
    EXPECT_EQ(Armazenadas(kTitulo).at(9001).at(QStringLiteral("VALOR_DOCUMENTO")).toDouble(), 1000);
    EXPECT_EQ(Armazenadas(kOutroTitulo).at(9002).at(QStringLiteral("LINHA_DIGITAVEL_BOLETO")), antes);
    for (const auto &caso : {std::pair{qint64(9001), QStringList{linha, QStringLiteral("1.000,00")}},
                             {qint64(9002), QStringList{antes, QStringLiteral("100,00")}}}) {
        AbreRegistro(caso.first == 9001 ? kTitulo : kOutroTitulo, caso.first, [&] {
            M()->show();
            layout()->SetItemIndex(1);
            M()->grab();
            TDBGrid *g = grade();
            ASSERT_NE(g, nullptr);
            ASSERT_TRUE(M()->Q_Grid->Active()) << caso.first;
            QStringList valores;
            for (int r = 0; r < M()->Q_Grid->RecordCount(); ++r) {
                valores << g->CellText(r, 1);
                for (int c = 0; c < 2; ++c) {
                    const QString falta = FaltaNaColuna(g, c, g->CellText(r, c));
                    EXPECT_TRUE(falta.isEmpty())
                        << caso.first << " " << g->CellText(r, c).toStdString() << " " << falta.toStdString();
                }
            }
            EXPECT_EQ(valores, caso.second) << caso.first;
            M()->hide();
        });
    }
}

// A social-security payment code typed on a stored Itaú DARF method (the page that shows it) shows its description of
// the length its table declares whole; saved and reopened, the description the record reads
// back reads whole; the next method shows its own (the demo's longest) whole.
TEST_F(TextosDaModalidade, ALongPaymentCodeDescriptionTypedSavedAndReopenedReadsWhole)
{
    const int tamanho = Colunas().at(QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS")).Tamanho;
    ASSERT_GT(tamanho, 250);
    const QString descricao = NomeLongo(tamanho);
    Commit(QStringLiteral("INSERT INTO KORVA_RH.PARAMETRO_PAGAMENTO_INSS (ID_PARAMETRO_PAGAMENTO_INSS, CODIGO, "
                          "DESCRICAO) VALUES (9001, 2631, '%1')")
               .arg(descricao));
    const SqlResult demo = Fora->Execute(QStringLiteral(
        "SELECT ID_PARAMETRO_PAGAMENTO_INSS, DESCRICAO FROM KORVA_RH.PARAMETRO_PAGAMENTO_INSS "
        "WHERE ID_PARAMETRO_PAGAMENTO_INSS <> 9001 ORDER BY LENGTH(DESCRICAO) DESC, ID_PARAMETRO_PAGAMENTO_INSS"));
    ASSERT_FALSE(demo.Rows.isEmpty());
    for (const qint64 id : {9001, 9002})
        InsereModalidade(
            id, kTitulo, 100, QStringLiteral("DESCRICAO_MODALIDADE, ID_PARAMETRO_PAGAMENTO_INSS"),
            QStringLiteral("'DARF NORMAL', %1").arg(id == 9001 ? QStringLiteral("NULL") : demo.Rows[0][0].toString()));
    Commit(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET CODIGO_BANCO_MODALIDADE = 341, "
                          "MODALIDADE_PAGAMENTO = '16' WHERE ID_TITULO_PAGAR_MODALIDADE IN (9001, 9002)"));
    const auto rotulo = [&] { return dynamic_cast<TDBText *>(C("dbtDescricaoPagamentoItau")); };
    const auto inteiro = [&](const QString &Esperado, qint64 Id) {
        M()->grab();
        TDBText *t = rotulo();
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(t->Widget()->isVisibleTo(M())) << Id;
        EXPECT_EQ(TextoMostrado(t->Widget()), Esperado) << Id;
        const QString falta = FaltaEspaco(t->Widget(), TextoMostrado(t->Widget()));
        EXPECT_TRUE(falta.isEmpty()) << Id << " " << falta.toStdString();
    };
    EXPECT_EQ(AlteraMetodo(9001,
                           [&] {
                               auto *e = dynamic_cast<TDBEdit *>(C("dbtCodigoPagamentoItau"));
                               ASSERT_NE(e, nullptr);
                               M()->SetActiveControl(e);
                               e->selectAll();
                               QTest::keyClicks(e, QStringLiteral("2631"));
                               M()->SetActiveControl(M()->DBEdit2); // the focus leaves the code
                               inteiro(descricao, 9001);
                           }),
              QString());
    EXPECT_EQ(Armazenadas(kTitulo).at(9001).at(QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS")), u"9001");
    // Reopened, the record reads back the description's first 250 characters.
    for (const auto &caso : {std::pair{qint64(9001), descricao.left(250)}, {qint64(9002), demo.Rows[0][1].toString()}})
        AbreRegistro(kTitulo, caso.first, [&] {
            M()->show();
            inteiro(caso.second, caso.first);
            M()->hide();
        });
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
    EXPECT_EQ(AlteraMetodo(9001,
                           [&] {
                               TDBEdit *e = edit();
                               ASSERT_NE(e, nullptr);
                               M()->SetActiveControl(e);
                               e->selectAll();
                               QTest::keyClicks(e, nome);
                               EXPECT_EQ(e->Text(), nome);
                           }),
              QString());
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
