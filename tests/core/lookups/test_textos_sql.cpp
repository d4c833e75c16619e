// Query texts, the workstation's name and the controls' states: no database needed.
#include "core/u_funcoes_bd.h"
#include "platform/data/tquery.h"
#include "platform/ui/dbctrls.h"
#include "platform/ui/dbgrids.h"
#include "platform/ui/editors.h"
#include "platform/ui/forms.h"
#include "platform/ui/stdctrls.h"

#include <QSysInfo>
#include <gtest/gtest.h>

TEST(SubstituiTexto, Table)
{
    struct Case {
        const char *texto, *de, *para, *esperado;
    } cases[] = {
        {"aXbXc", "X", "XX", "aXXbXXc"}, {"aXbXc", "", "Y", "aXbXc"}, {"xxx", "xx", "y", "yx"},
        {"AbAB", "ab", "z", "AbAB"},     {"", "a", "b", ""},          {"/*M*/ and /*M*/", "/*M*/", "", " and "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SubstituiTexto(QString::fromUtf8(c.texto), QString::fromUtf8(c.de), QString::fromUtf8(c.para)),
                  QString::fromUtf8(c.esperado))
            << c.texto;
}

TEST(HabilitaBlocosSQL, RoundTripAndNoChangeWhenAlreadyInThatState)
{
    TQuery q;
    q.SQL->Add(QStringLiteral("select * from t where 1 = 1"));
    q.SQL->Add(QStringLiteral("/*A(I)*/ and x = :x /*A(F)*/"));
    q.SQL->Add(QStringLiteral("/*B(I)*/ and y = :y /*B(F)*/"));
    const QString original = q.SQL->Text();
    HabilitaBlocosSQL(&q, {QStringLiteral("A")}, false);
    EXPECT_EQ(q.SQL->Strings(1), QStringLiteral("/*A(R) and x = ::x A(R)*/"));
    EXPECT_EQ(q.SQL->Strings(2), QStringLiteral("/*B(I)*/ and y = :y /*B(F)*/"));
    // The switched-off block's parameter has left the statement.
    EXPECT_EQ(q.Params->FindParam(QStringLiteral("x")), nullptr);
    EXPECT_NE(q.Params->FindParam(QStringLiteral("y")), nullptr);
    HabilitaBlocosSQL(&q, {QStringLiteral("A")}, false);
    EXPECT_EQ(q.SQL->Strings(1), QStringLiteral("/*A(R) and x = ::x A(R)*/"));
    HabilitaBlocosSQL(&q, {QStringLiteral("A"), QStringLiteral("B")}, true);
    EXPECT_EQ(q.SQL->Text(), original);
}

TEST(HabilitaBlocosSQL, EveryBlockOfAMarkAndMarksThatEndAlike)
{
    const QString texto = QStringLiteral("/*CRITERIO-A(I)*/ a = :a /*CRITERIO-A(F)*/\n/*A(I)*/ b = :b /*A(F)*/\n"
                                         "/*CRITERIO-A(I)*/ c = :c /*CRITERIO-A(F)*/\n");
    const QString off = HabilitaBlocosTexto(texto, {QStringLiteral("CRITERIO-A")}, false);
    EXPECT_EQ(off,
              QStringLiteral("/*CRITERIO-A(R) a = ::a CRITERIO-A(R)*/\n/*A(I)*/ b = :b /*A(F)*/\n"
                             "/*CRITERIO-A(R) c = ::c CRITERIO-A(R)*/\n"));
    const QString both = HabilitaBlocosTexto(off, {QStringLiteral("A")}, false);
    EXPECT_EQ(HabilitaBlocosTexto(both, {QStringLiteral("A")}, true), off);
    EXPECT_EQ(HabilitaBlocosTexto(off, {QStringLiteral("CRITERIO-A")}, true), texto);
}

TEST(SubstituiTextoSQL, LineByLineOnly)
{
    TQuery q;
    q.SQL->Add(QStringLiteral("select * from t /* Clausula WHERE */"));
    q.SQL->Add(QStringLiteral("/* Clausula"));
    q.SQL->Add(QStringLiteral(" WHERE */"));
    SubstituiTextoSQL(&q, QStringLiteral("/* Clausula WHERE */"), QStringLiteral("where a = :a"));
    EXPECT_EQ(q.SQL->Lines(),
              QStringList({QStringLiteral("select * from t where a = :a"), QStringLiteral("/* Clausula"),
                           QStringLiteral(" WHERE */")}));
    EXPECT_NE(q.Params->FindParam(QStringLiteral("a")), nullptr);
}

TEST(NomeEstacao, ClientNameOrComputerName)
{
    const QByteArray saved = qgetenv("ClientName");
    const QString computador = QSysInfo::machineHostName().left(15).toUpper();
    struct Case {
        const char *cliente;
        QString esperado;
    } cases[] = {
        {"ws01", QStringLiteral("WS01")},
        {"  ws01  ", QStringLiteral("  WS01  ")},
        {"AB", computador},
        {"", computador},
        {"   ", computador},
        {"Console", computador},
        {"MS Sans Serif", computador},
        {"ws?01", computador},
        {"ws\xc3\xbf"
         "01",
         computador},
    };
    for (const Case &c : cases) {
        qputenv("ClientName", QByteArray(c.cliente));
        EXPECT_EQ(NomeEstacao(), c.esperado) << c.cliente;
    }
    qunsetenv("ClientName");
    EXPECT_EQ(NomeEstacao(), computador);
    if (!saved.isNull())
        qputenv("ClientName", saved);
}

namespace {
class TMyEdit : public TEdit {
public:
    using TEdit::TEdit;
};
} // namespace

TEST(HabilitaControles, DescendantsCountForTheWalkNotForTheExactTable)
{
    TForm form(nullptr);
    auto *panel = new TPanel(&form);
    panel->SetParent(&form);
    auto *edit = new TEdit(&form);
    edit->SetParent(panel);
    auto *mine = new TMyEdit(&form);
    mine->SetParent(panel);
    auto *memo = new TMemo(&form);
    memo->SetParent(&form);
    auto *button = new TButton(&form);
    button->SetParent(&form);
    auto *date = new TcxDateEdit(&form);
    date->SetParent(&form);
    auto *label = new TLabel(&form);
    label->SetParent(&form);

    HabilitaControles(&form, false);
    EXPECT_TRUE(edit->ReadOnly());
    EXPECT_TRUE(mine->ReadOnly());
    EXPECT_TRUE(edit->Enabled());
    EXPECT_FALSE(memo->Enabled());
    EXPECT_FALSE(button->Enabled());
    EXPECT_FALSE(date->Enabled());
    EXPECT_TRUE(label->Enabled());
    HabilitaControles(&form, true);
    EXPECT_FALSE(edit->ReadOnly());
    EXPECT_TRUE(memo->Enabled());

    // The exact-class table leaves a descendant alone.
    mine->SetColor(clYellow);
    HabilitaCampo(mine, 0);
    EXPECT_FALSE(mine->ReadOnly());
    EXPECT_EQ(mine->Color(), clYellow);
    HabilitaCampo(edit, 0);
    EXPECT_TRUE(edit->ReadOnly());
    EXPECT_FALSE(edit->TabStop());
    EXPECT_EQ(edit->Color(), clMenu);
    HabilitaCampo(memo, 0);
    EXPECT_TRUE(memo->ReadOnly());
    EXPECT_TRUE(memo->TabStop());
    memo->SetEnabled(false);
    HabilitaCampoEdicao(memo, true);
    EXPECT_TRUE(memo->Enabled());
    EXPECT_FALSE(memo->ReadOnly());
    EXPECT_EQ(memo->Color(), clWhite);
    HabilitaCampo(date, 0);
    EXPECT_TRUE(date->Properties.ReadOnly());
    EXPECT_EQ(date->Style.Color(), clMenu);
    EXPECT_FALSE(date->TabStop());
}

TEST(HabilitaCampos, ModeOneEnablesButtonsAndHandsEditsOn)
{
    TForm form(nullptr);
    auto *panel = new TPanel(&form);
    panel->SetParent(&form);
    auto *edit = new TEdit(&form);
    edit->SetParent(panel);
    auto *check = new TCheckBox(&form);
    check->SetParent(panel);
    auto *button = new TButton(&form);
    button->SetParent(&form);
    HabilitaCampos(&form, 0);
    EXPECT_TRUE(edit->ReadOnly());
    EXPECT_FALSE(check->Enabled());
    EXPECT_FALSE(button->Enabled());
    HabilitaCampos(&form, 2);
    EXPECT_FALSE(edit->ReadOnly());
    // Only mode 1 enables the buttons.
    EXPECT_FALSE(button->Enabled());
    HabilitaCampos(&form, 1);
    EXPECT_TRUE(button->Enabled());
    EXPECT_TRUE(check->Enabled());
}

TEST(HabilitaCampo, DataAwareControls)
{
    TForm form(nullptr);
    auto *panel = new TPanel(&form);
    panel->SetParent(&form);
    auto *dbedit = new TDBEdit(&form);
    dbedit->SetParent(panel);
    auto *lookup = new TDBLookupComboBox(&form);
    lookup->SetParent(panel);
    auto *grid = new TcxGrid(&form);
    grid->SetParent(&form);
    auto *cxradio = new TcxDBRadioGroup(&form);
    cxradio->SetParent(&form);
    auto *cxmemo = new TcxDBMemo(&form);
    cxmemo->SetParent(&form);

    HabilitaControles(&form, false);
    EXPECT_TRUE(dbedit->ReadOnly());
    EXPECT_TRUE(dbedit->Enabled());
    EXPECT_FALSE(lookup->Enabled());
    EXPECT_FALSE(grid->Enabled());
    EXPECT_FALSE(cxradio->Enabled());
    HabilitaControles(&form, true);

    HabilitaCampos(&form, 0);
    EXPECT_TRUE(dbedit->ReadOnly());
    EXPECT_TRUE(lookup->ReadOnly());
    EXPECT_FALSE(lookup->TabStop());
    EXPECT_EQ(lookup->Color(), clMenu);
    EXPECT_TRUE(cxradio->Properties.ReadOnly());
    EXPECT_TRUE(cxradio->Enabled());
    HabilitaCampos(&form, 1);
    EXPECT_FALSE(lookup->ReadOnly());
    EXPECT_FALSE(cxradio->Properties.ReadOnly());

    // The suite's data-aware memo keeps its enabled state and tab stop.
    cxmemo->SetEnabled(false);
    cxmemo->SetTabStop(false);
    HabilitaCampoEdicao(cxmemo, true);
    EXPECT_FALSE(cxmemo->Properties.ReadOnly());
    EXPECT_EQ(cxmemo->Style.Color(), clWhite);
    EXPECT_FALSE(cxmemo->Enabled());
    EXPECT_FALSE(cxmemo->TabStop());
    HabilitaCampoEdicao(cxmemo, false);
    EXPECT_TRUE(cxmemo->Properties.ReadOnly());
    EXPECT_EQ(cxmemo->Style.Color(), clMenu);
}
