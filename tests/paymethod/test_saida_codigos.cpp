// A code typed into a bank page's bar-code edit reaches the record whichever way the user
// leaves the edit: Enter, Tab, Shift+Tab, a click on another field, or "Grava" with the
// focus still in it. Every tab with a boleto page takes the same boleto in either entry
// form; a code its page refuses is refused by its message and nothing is stored, then the
// code put right is stored and the next record goes in. The accounts-and-taxes pages do
// the same with a collection code.
//
// The boleto is the demo's Itaú boleto of R$ 890,50 due 20/12/2026 (factor 1666, general
// digit 4), paid by the HSBC batch 1004: bar code 34194166600000890501091234567812345678901230.
// Its typed line, worked out by hand from the bar code: field 1 is 341910912 (digit 3),
// field 2 3456781234 (digit 1), field 3 5678901230 (digit 1), then the general digit 4 and
// 16660000089050. The collection code is the telephone bill of test_codigo_barras.cpp.
#include "codigos_exemplo.h"
#include "payables/modalidades_fixture.h"

#include "paymethod/abas_banco.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/dbctrls.h"
#include "platform/ui/stdctrls.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QTest>

namespace {

using namespace recusa;

const QString kCodBarItau = QStringLiteral("34194166600000890501091234567812345678901230");
const QString kLinhaItau = QStringLiteral("34191091233456781234156789012301416660000089050");
const QString kSemTipo = QStringLiteral("Informe o tipo de código de barras para continuar!");

// How the user leaves the edit.
enum class Saida {
    Enter,
    Tab,
    ShiftTab,
    Clique,
    Grava, // the save, with the focus still in the edit
};

const char *NomeSaida(Saida s)
{
    switch (s) {
    case Saida::Enter: return "Enter";
    case Saida::Tab: return "Tab";
    case Saida::ShiftTab: return "Shift+Tab";
    case Saida::Clique: return "click";
    case Saida::Grava: return "Grava";
    }
    return "?";
}

const Saida kSaidas[] = {Saida::Enter, Saida::Tab, Saida::ShiftTab, Saida::Clique, Saida::Grava};

// A bank tab with a boleto page, and the modality that pays a boleto of another bank
// there (Itaú's own boleto on Itaú's tab).
struct AbaBoleto {
    const char *Aba;
    const char *Modalidade;
};

class SaidaDosCodigos : public ModalidadesFixture {
protected:
    void SetUp() override
    {
        ModalidadesFixture::SetUp();
        // The title is the boleto's.
        Commit(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR SET VALOR = 890.5 WHERE SEQUENCIAL_TITULO_PAGAR = 7101"));
    }
    TWinControl *C(const QString &Nome) const { return dynamic_cast<TWinControl *>(M()->Controle(Nome)); }
    static QString Nome(const TAbaBanco &Aba, TTipoPagina Pagina, TPapel Papel)
    {
        return NomeNaAba(Aba, Pagina, Papel);
    }
    // The window up on the screen, so that keys and clicks go where a user's go.
    void NaTela()
    {
        M()->show();
        // Shown again for each record, the window is made the active one as a user's click
        // on it makes it (the platform without a screen leaves it inactive).
        QApplication::setActiveWindow(M());
        QCoreApplication::processEvents();
        ASSERT_TRUE(M()->isActiveWindow());
    }
    // The record's paying bank typed in, the modality picked from the tab's list by its
    // text, and the given page in front.
    void Banco(const TAbaBanco &Aba, const char *Modalidade, TTipoPagina Pagina)
    {
        Registro("CODIGO_BANCO_MODALIDADE")->SetAsFloat(Aba.Banco);
        M()->DBEdit2Exit(M()->DBEdit2);
        const QString codigo = QString::fromLatin1(Modalidade);
        QString texto;
        if (Aba.Fonte == TFonteModalidades::BancoDeDados) {
            ASSERT_TRUE(M()->Q_ModalidadePagFor->Locate(QStringLiteral("MODALIDADE_PAGAMENTO"), codigo)) << Modalidade;
            texto = M()->Q_ModalidadePagFor->FieldByName(QStringLiteral("DESCRICAO_MODALIDADE"))->AsString();
        } else {
            for (const TOpcaoModalidade &o : Aba.Modalidades)
                if (codigo == QLatin1String(o.Codigo))
                    texto = QString::fromUtf8(o.Texto);
        }
        auto *lista = dynamic_cast<QComboBox *>(C(QString::fromLatin1(Aba.ListaModalidade)));
        ASSERT_NE(lista, nullptr) << Aba.ListaModalidade;
        const int i = lista->findText(texto);
        ASSERT_GE(i, 0) << Aba.Nome << " " << texto.toStdString();
        lista->setCurrentIndex(i);
        Q_EMIT lista->activated(i);
        ASSERT_EQ(Registro("MODALIDADE_PAGAMENTO")->AsString(), codigo);
        auto *pagina = dynamic_cast<TTabSheet *>(C(QString::fromLatin1(PaginaDaAba(Aba, Pagina))));
        ASSERT_TRUE(pagina->TabVisible()) << pagina->Name().toStdString();
        pagina->PageControl()->SetActivePage(pagina);
        // A part of the title's value, so that the records of a test fit in it.
        Registro("VALOR")->SetAsFloat(90);
    }
    // Types Texto into the edit that has the focus, as the keyboard does.
    void Digita(TWinControl *Edit, const QString &Texto)
    {
        M()->SetActiveControl(Edit);
        dynamic_cast<TCustomEdit *>(Edit)->SetText(QString());
        QTest::keyClicks(Edit->Widget(), Texto);
        QCoreApplication::processEvents();
    }
    // Leaves the edit; Fora is the field a click lands on. Grava leaves it to the save.
    void Sai(TWinControl *Edit, Saida Como, TWinControl *Fora)
    {
        switch (Como) {
        case Saida::Enter: QTest::keyClick(Edit->Widget(), Qt::Key_Return); break;
        case Saida::Tab: QTest::keyClick(Edit->Widget(), Qt::Key_Tab); break;
        case Saida::ShiftTab: QTest::keyClick(Edit->Widget(), Qt::Key_Backtab, Qt::ShiftModifier); break;
        case Saida::Clique: QTest::mouseClick(Fora->Widget(), Qt::LeftButton); break;
        case Saida::Grava: return;
        }
        QCoreApplication::processEvents();
    }
    // The favoured party's name: a field of every tab, out of the code's way.
    TWinControl *Razao(const TAbaBanco &Aba) const { return C(NomeRazaoFavorecido(Aba)); }

    // The boleto typed on the tab's title page in the entry form Layout and left as Como
    // says; the refusal of the save (empty: saved).
    QString Boleto(const TAbaBanco &Aba, const char *Modalidade, int Layout, const QString &Codigo, Saida Como,
                   QStringList *Mensagens = nullptr)
    {
        return Adiciona([&] {
            Banco(Aba, Modalidade, TTipoPagina::Titulo);
            NaTela();
            // The boleto's bank, and with it its default bar-code type.
            TWinControl *banco = C(Nome(Aba, TTipoPagina::Titulo, TPapel::CODIGO_BANCO_FORNECEDOR));
            ASSERT_NE(banco, nullptr);
            Digita(banco, QStringLiteral("341"));
            auto *grupo = dynamic_cast<TRadioGroupBase *>(C(Nome(Aba, TTipoPagina::Titulo, TPapel::LAYOUT)));
            grupo->SetItemIndex(Layout);
            TWinControl *edit = C(Nome(Aba, TTipoPagina::Titulo, TPapel::CODIGO_BARRA));
            Digita(edit, Codigo);
            const size_t antes = dialogs.Calls.size();
            Sai(edit, Como, Razao(Aba));
            if (Mensagens)
                *Mensagens = dialogs.Messages().mid(int(antes));
        });
    }

    // The boleto's parts as the last record of the title stores them.
    std::map<QString, QString> Ultimo()
    {
        const auto linhas = Armazenadas(kTitulo);
        return linhas.empty() ? std::map<QString, QString>() : linhas.rbegin()->second;
    }
    void ConfereBoleto(const TAbaBanco &Aba, const std::string &Contexto)
    {
        const auto l = Ultimo();
        ASSERT_FALSE(l.empty()) << Contexto;
        EXPECT_EQ(l.at(QStringLiteral("CODIGO_BANCO_FORNECEDOR")), u"341") << Contexto;
        EXPECT_EQ(l.at(QStringLiteral("ID_TIPO_CODBAR")), u"3") << Contexto;
        EXPECT_EQ(l.at(QStringLiteral("MOEDA")), u"9") << Contexto;
        EXPECT_EQ(l.at(QStringLiteral("DIGITO_CODIGO_BARRA")), u"4") << Contexto;
        EXPECT_EQ(l.at(QStringLiteral("FATOR_VENCIMENTO")), u"1666") << Contexto;
        EXPECT_EQ(l.at(QStringLiteral("VALOR_DOCUMENTO")), u"890.5") << Contexto;
        EXPECT_EQ(l.at(QStringLiteral("CAMPO_LIVRE")), u"1091234567812345678901230") << Contexto;
        // Santander and Safra send the bar code itself.
        if (Aba.Banco == 33 || Aba.Banco == 422) {
            EXPECT_EQ(l.at(QStringLiteral("CODIGO_BARRA_BOLETO")), kCodBarItau) << Contexto;
        }
    }
};

class BoletoAoSair : public SaidaDosCodigos, public ::testing::WithParamInterface<AbaBoleto> {};

// Each way of leaving, in each entry form: the boleto is stored whole.
TEST_P(BoletoAoSair, IsTakenWhicheverWayTheEditIsLeft)
{
    const TAbaBanco &aba = AbaDeNome(GetParam().Aba);
    if (aba.Leiaute == TLeiauteAba::Cnab240)
        Commit(QStringLiteral("UPDATE KORVA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 240' WHERE CODIGO_BANCO = 237"));
    size_t gravados = 0;
    NaPagina(kTitulo, [&] {
        for (const auto &[layout, codigo] : {std::pair{0, kCodBarItau}, std::pair{1, kLinhaItau}})
            for (Saida como : kSaidas) {
                // Four records of each form fit in the title's value; Shift+Tab is
                // left to the bar code.
                if (layout == 1 && como == Saida::ShiftTab)
                    continue;
                const std::string contexto =
                    std::string(aba.Nome) + " layout " + std::to_string(layout) + " " + NomeSaida(como);
                QStringList mensagens;
                EXPECT_EQ(Boleto(aba, GetParam().Modalidade, layout, codigo, como, &mensagens), QString()) << contexto;
                EXPECT_TRUE(mensagens.isEmpty()) << contexto << ": " << mensagens.join(u'|').toStdString();
                ASSERT_EQ(Armazenadas(kTitulo).size(), ++gravados) << contexto;
                ConfereBoleto(aba, contexto);
            }
    });
}

// A code whose general digit is wrong is refused by the page's message whichever way the
// edit is left, and the save with it too: nothing stored. Put right, it is stored, and
// the next record goes in.
TEST_P(BoletoAoSair, AWrongCodeIsRefusedThenPutRight)
{
    const TAbaBanco &aba = AbaDeNome(GetParam().Aba);
    if (aba.Leiaute == TLeiauteAba::Cnab240)
        Commit(QStringLiteral("UPDATE KORVA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 240' WHERE CODIGO_BANCO = 237"));
    QString errado = kCodBarItau;
    errado[4] = QLatin1Char('5');
    NaPagina(kTitulo, [&] {
        for (Saida como : kSaidas) {
            const std::string contexto = std::string(aba.Nome) + " " + NomeSaida(como);
            QStringList mensagens;
            EXPECT_EQ(Boleto(aba, GetParam().Modalidade, 0, errado, como, &mensagens), DvCodBar) << contexto;
            // Left by a key or a click, the exit refuses it there.
            if (como != Saida::Grava) {
                EXPECT_EQ(mensagens.value(0), DvCodBar) << contexto;
            }
            EXPECT_TRUE(Armazenadas(kTitulo).empty()) << contexto;
        }
        EXPECT_EQ(Boleto(aba, GetParam().Modalidade, 0, kCodBarItau, Saida::Tab), QString());
        ConfereBoleto(aba, std::string(aba.Nome) + " put right");
        EXPECT_EQ(Boleto(aba, GetParam().Modalidade, 1, kLinhaItau, Saida::Grava), QString());
        EXPECT_EQ(Armazenadas(kTitulo).size(), 2u);
        ConfereBoleto(aba, std::string(aba.Nome) + " next record");
    });
}

INSTANTIATE_TEST_SUITE_P(Abas, BoletoAoSair,
                         ::testing::Values(AbaBoleto{"TabBrasil", "31"}, AbaBoleto{"TabSantander", "31"},
                                           AbaBoleto{"tabBanrisul", "31"}, AbaBoleto{"TabBradesco", "31"},
                                           AbaBoleto{"TabBradescoCNAB240", "31"}, AbaBoleto{"TabItau", "30"},
                                           AbaBoleto{"TabReal", "31"}, AbaBoleto{"TabHSBC", "31"},
                                           AbaBoleto{"TabUnibanco", "31"}, AbaBoleto{"TabCitibank", "081"},
                                           AbaBoleto{"tabSofisa", "31"}, AbaBoleto{"TbSSicoob", "31"},
                                           AbaBoleto{"tabSafra", "COB"}),
                         [](const ::testing::TestParamInfo<AbaBoleto> &i) { return std::string(i.param.Aba); });

// An edit holding its whole length is typed over once its text is selected: a refused
// typed line (47 digits, one wrong) selected with Ctrl+A and typed again right is taken,
// and so is the next record's line typed over a selected one. What does not fit (a 48th
// digit with nothing selected) stays out.
struct LinhaSobrescrita {
    const char *Aba;
    const char *Modalidade;
};
class LinhaCheia : public SaidaDosCodigos, public ::testing::WithParamInterface<LinhaSobrescrita> {};

TEST_P(LinhaCheia, SelectedTextIsReplacedByWhatIsTyped)
{
    const TAbaBanco &aba = AbaDeNome(GetParam().Aba);
    QString errada = kLinhaItau;
    errada[20] = errada[20] == QLatin1Char('9') ? QLatin1Char('8') : QLatin1Char('9');
    NaPagina(kTitulo, [&] {
        QStringList mensagens;
        const QString recusa = Adiciona([&] {
            Banco(aba, GetParam().Modalidade, TTipoPagina::Titulo);
            NaTela();
            Digita(C(Nome(aba, TTipoPagina::Titulo, TPapel::CODIGO_BANCO_FORNECEDOR)), QStringLiteral("341"));
            dynamic_cast<TRadioGroupBase *>(C(Nome(aba, TTipoPagina::Titulo, TPapel::LAYOUT)))->SetItemIndex(1);
            TWinControl *edit = C(Nome(aba, TTipoPagina::Titulo, TPapel::CODIGO_BARRA));
            auto *linha = dynamic_cast<QLineEdit *>(edit->Widget());
            ASSERT_NE(linha, nullptr);
            Digita(edit, errada);
            ASSERT_EQ(linha->text(), errada);
            // Full: one more digit with nothing selected stays out.
            linha->end(false);
            QTest::keyClick(linha, Qt::Key_5);
            EXPECT_EQ(linha->text(), errada);
            const size_t antes = dialogs.Calls.size();
            Sai(edit, Saida::Tab, Razao(aba));
            mensagens = dialogs.Messages().mid(int(antes));
            // Refused, the focus is back in the line: all of it selected, the right line typed.
            ASSERT_EQ(M()->ActiveControl(), edit);
            QTest::keyClick(linha, Qt::Key_A, Qt::ControlModifier);
            ASSERT_EQ(linha->selectedText(), errada);
            QTest::keyClicks(linha, kLinhaItau);
            EXPECT_EQ(linha->text(), kLinhaItau);
            Sai(edit, Saida::Tab, Razao(aba));
        });
        EXPECT_EQ(mensagens.value(0), DvLinha);
        EXPECT_EQ(recusa, QString());
        ASSERT_EQ(Armazenadas(kTitulo).size(), 1u);
        ConfereBoleto(aba, std::string(aba.Nome) + " typed over");

        // The next record: a whole line already there, selected and typed over.
        EXPECT_EQ(
            Adiciona([&] {
                Banco(aba, GetParam().Modalidade, TTipoPagina::Titulo);
                NaTela();
                Digita(C(Nome(aba, TTipoPagina::Titulo, TPapel::CODIGO_BANCO_FORNECEDOR)), QStringLiteral("341"));
                dynamic_cast<TRadioGroupBase *>(C(Nome(aba, TTipoPagina::Titulo, TPapel::LAYOUT)))->SetItemIndex(1);
                TWinControl *edit = C(Nome(aba, TTipoPagina::Titulo, TPapel::CODIGO_BARRA));
                auto *linha = dynamic_cast<QLineEdit *>(edit->Widget());
                Digita(edit, errada);
                linha->selectAll();
                QTest::keyClicks(linha, kLinhaItau);
                EXPECT_EQ(linha->text(), kLinhaItau);
                Sai(edit, Saida::Tab, Razao(aba));
            }),
            QString());
        EXPECT_EQ(Armazenadas(kTitulo).size(), 2u);
        ConfereBoleto(aba, std::string(aba.Nome) + " next record");
    });
}

INSTANTIATE_TEST_SUITE_P(Abas, LinhaCheia,
                         ::testing::Values(LinhaSobrescrita{"TabBradesco", "31"}, LinhaSobrescrita{"TabItau", "30"}),
                         [](const ::testing::TestParamInfo<LinhaSobrescrita> &i) { return std::string(i.param.Aba); });

// A boleto of a bank whose bar-code type the register lacks (Banrisul's, in the demo)
// cannot be cut into the record: the save says so instead of storing a boleto without its
// code; the boleto of a bank with a layout then goes in. The Banrisul boleto: 041 9, factor
// 1666, R$ 178,32, free field 2101011234567000123454027, general digit 1 by modulus 11 over
// the other 43 digits.
TEST_F(SaidaDosCodigos, ABoletoNoLayoutCutsIsRefusedAtTheSave)
{
    const TAbaBanco &aba = AbaDeNome("TabHSBC");
    Commit(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR SET VALOR = 178.32 WHERE SEQUENCIAL_TITULO_PAGAR = 7101"));
    NaPagina(kTitulo, [&] {
        const QString recusa = Adiciona([&] {
            Banco(aba, "31", TTipoPagina::Titulo);
            NaTela();
            Digita(C(Nome(aba, TTipoPagina::Titulo, TPapel::CODIGO_BANCO_FORNECEDOR)), QStringLiteral("041"));
            TWinControl *edit = C(Nome(aba, TTipoPagina::Titulo, TPapel::CODIGO_BARRA));
            Digita(edit, QStringLiteral("04191166600000178322101011234567000123454027"));
            Sai(edit, Saida::Tab, nullptr);
            EXPECT_TRUE(dialogs.Calls.empty()) << dialogs.Messages().join(u'|').toStdString();
            EXPECT_TRUE(Registro("ID_TIPO_CODBAR")->IsNull());
        });
        EXPECT_EQ(recusa, kSemTipo);
        EXPECT_EQ(Tipo, mtWarning);
        EXPECT_TRUE(Armazenadas(kTitulo).empty());
    });
    Commit(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR SET VALOR = 890.5 WHERE SEQUENCIAL_TITULO_PAGAR = 7101"));
    NaPagina(kTitulo, [&] {
        EXPECT_EQ(Boleto(aba, "31", 0, kCodBarItau, Saida::Tab), QString());
        ConfereBoleto(aba, "HSBC");
    });
}

// A code taken and corrected in the field grid keeps the correction when its edit is left
// again, and a code changed in the edit is taken anew.
TEST_F(SaidaDosCodigos, LeavingATakenCodeAgainKeepsTheGridsCorrection)
{
    const TAbaBanco &aba = AbaDeNome("TabHSBC");
    NaPagina(kTitulo, [&] {
        EXPECT_EQ(Adiciona([&] {
                      Banco(aba, "31", TTipoPagina::Titulo);
                      NaTela();
                      Digita(C(Nome(aba, TTipoPagina::Titulo, TPapel::CODIGO_BANCO_FORNECEDOR)), QStringLiteral("341"));
                      TWinControl *edit = C(Nome(aba, TTipoPagina::Titulo, TPapel::CODIGO_BARRA));
                      Digita(edit, kCodBarItau);
                      Sai(edit, Saida::Tab, nullptr);
                      ASSERT_EQ(Registro("FATOR_VENCIMENTO")->AsString(), u"1666");
                      ASSERT_TRUE(M()->Q_Grid->Locate(QStringLiteral("DESCRICAO_CAMPO"),
                                                      QStringLiteral("Fator de vencimento")));
                      M()->Q_Grid->Edit();
                      M()->Q_Grid->FieldByName(QStringLiteral("VALOR_CAMPO"))->SetAsString(QStringLiteral("1667"));
                      M()->Q_Grid->Next();
                      ASSERT_EQ(Registro("FATOR_VENCIMENTO")->AsString(), u"1667");
                      M()->SetActiveControl(edit);
                      Sai(edit, Saida::Tab, nullptr);
                      EXPECT_EQ(Registro("FATOR_VENCIMENTO")->AsString(), u"1667");
                      // The same code typed again is a new entry.
                      Digita(edit, kCodBarItau);
                      Sai(edit, Saida::ShiftTab, nullptr);
                      EXPECT_EQ(Registro("FATOR_VENCIMENTO")->AsString(), u"1666");
                      Registro("FATOR_VENCIMENTO")->SetAsString(QStringLiteral("1667"));
                  }),
                  QString());
    });
    EXPECT_EQ(Ultimo().at(QStringLiteral("FATOR_VENCIMENTO")), u"1667");
}

// The accounts-and-taxes pages: a collection code typed into the bar-code edit, or its
// typed line into the four blocks, is decomposed into the record whichever way the edit is
// left; a wrong general digit is refused there and at the save.
struct AbaContas {
    const char *Aba;
};

class ContasAoSair : public SaidaDosCodigos, public ::testing::WithParamInterface<AbaContas> {
protected:
    void SetUp() override
    {
        SaidaDosCodigos::SetUp();
        // The telephone bill is due 05/06/2018: the title was issued before.
        Commit(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR SET VALOR = 40.42, DATA_EMISSAO = DATE '2018-05-20' "
                              "WHERE SEQUENCIAL_TITULO_PAGAR = 7101"));
    }
    QString Conta(const TAbaBanco &Aba, int Layout, const QString &Codigo, Saida Como, QStringList *Mensagens)
    {
        return Adiciona([&] {
            Banco(Aba, "11", TTipoPagina::ContasTributos);
            NaTela();
            // Banrisul's and Sofisa's rules read the entry form from their boleto page's group.
            dynamic_cast<TRadioGroupBase *>(C(QString::fromLatin1(Aba.Boleto.Layout)))->SetItemIndex(Layout);
            auto *grupo = dynamic_cast<TRadioGroupBase *>(C(Nome(Aba, TTipoPagina::ContasTributos, TPapel::LAYOUT)));
            grupo->SetItemIndex(Layout);
            const size_t antes = dialogs.Calls.size();
            if (Layout == 0) {
                TWinControl *edit = C(Nome(Aba, TTipoPagina::ContasTributos, TPapel::CODIGO_BARRA_BOLETO));
                Digita(edit, Codigo);
                Sai(edit, Como, Razao(Aba));
            } else {
                const TPapel blocos[] = {TPapel::LINHA_DIGITAVEL_BLOCO1, TPapel::LINHA_DIGITAVEL_BLOCO2,
                                         TPapel::LINHA_DIGITAVEL_BLOCO3, TPapel::LINHA_DIGITAVEL_BLOCO4};
                for (qsizetype k = 0; k < 4; ++k) {
                    TWinControl *bloco = C(Nome(Aba, TTipoPagina::ContasTributos, blocos[k]));
                    Digita(bloco, Codigo.mid(12 * k, 12));
                    if (k < 3)
                        M()->SetActiveControl(C(Nome(Aba, TTipoPagina::ContasTributos, blocos[k + 1])));
                    else
                        Sai(bloco, Como, Razao(Aba));
                }
            }
            if (Mensagens)
                *Mensagens = dialogs.Messages().mid(int(antes));
            Registro("DATA_PAGAMENTO_BOLETO")->SetAsDateTime(QDateTime(QDate(2018, 6, 4), QTime(0, 0), Qt::UTC));
            Registro("VALOR")->SetAsFloat(40.42);
        });
    }
};

TEST_P(ContasAoSair, IsTakenWhicheverWayTheEditIsLeftOrRefused)
{
    const TAbaBanco &aba = AbaDeNome(GetParam().Aba);
    if (aba.Leiaute == TLeiauteAba::Cnab240)
        Commit(QStringLiteral("UPDATE KORVA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 240' WHERE CODIGO_BANCO = 237"));
    QString errado = exemplo::Telefone;
    errado[3] = QLatin1Char('0');
    for (Saida como : kSaidas) {
        const std::string contexto = std::string(aba.Nome) + " " + NomeSaida(como);
        QStringList mensagens;
        NaPagina(kTitulo, [&] { EXPECT_EQ(Conta(aba, 0, errado, como, &mensagens), DvArrecadacao) << contexto; });
        if (como != Saida::Grava) {
            EXPECT_EQ(mensagens.value(0), DvArrecadacao) << contexto;
        }
        EXPECT_TRUE(Armazenadas(kTitulo).empty()) << contexto;
        for (const auto &forma : {std::pair{0, exemplo::Telefone}, std::pair{1, exemplo::LinhaTelefone}}) {
            const int layout = forma.first;
            const QString &codigo = forma.second;
            const std::string caso = contexto + " layout " + std::to_string(layout);
            NaPagina(kTitulo, [&] { EXPECT_EQ(Conta(aba, layout, codigo, como, &mensagens), QString()) << caso; });
            EXPECT_TRUE(mensagens.isEmpty()) << caso << ": " << mensagens.join(u'|').toStdString();
            const auto l = Ultimo();
            ASSERT_FALSE(l.empty()) << caso;
            EXPECT_EQ(l.at(QStringLiteral("CODIGO_BARRA_BOLETO")), exemplo::Telefone) << caso;
            EXPECT_EQ(l.at(QStringLiteral("LINHA_DIGITAVEL_BOLETO")), exemplo::LinhaTelefone) << caso;
            EXPECT_EQ(l.at(QStringLiteral("VALOR")), u"40.42") << caso;
            EXPECT_TRUE(l.at(QStringLiteral("DATA_VENCIMENTO_BOLETO")).startsWith(u"2018-06-05"))
                << caso << " " << l.at(QStringLiteral("DATA_VENCIMENTO_BOLETO")).toStdString();
            // The title pays one bill at a time: the next case starts without it.
            Commit(
                QStringLiteral("DELETE FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 7101"));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Abas, ContasAoSair,
                         ::testing::Values(AbaContas{"TabSantander"}, AbaContas{"tabBanrisul"},
                                           AbaContas{"TabBradescoCNAB240"}, AbaContas{"tabSofisa"},
                                           AbaContas{"TbSSicoob"}),
                         [](const ::testing::TestParamInfo<AbaContas> &i) { return std::string(i.param.Aba); });

} // namespace
