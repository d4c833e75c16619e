/*
 * Moves the reader's settings from the database into the serial port and each packet it sends into
 * an entry of the window. ConfiguraLeitorCodBar runs the first path: close, load, apply, frame,
 * open. EntregaPacoteLeitor runs the second, asking EntradaLeitorCodBar for the name of the entry
 * and finding the component on the form by that name. The only state kept between packets is a
 * property on the form that remembers whether the user was already told that no entry was found.
 */
#include "paymethod/leitor_codbar.h"

#include "core/u_funcoes.h"
#include "core/u_funcoes_bd.h"
#include "paymethod/abas_banco.h"
#include "platform/data/tquery.h"
#include "platform/ui/editors.h"
#include "platform/ui/componentes.h"
#include "platform/ui/forms.h"
#include "platform/ui/stdctrls.h"

#include <memory>

namespace {

QString TextoDe(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// Takes a stored value as a whole number: 9600.0 gives 9600, while null, text that is no number
// and 7.5 give false. Valor is left untouched on false, so test the result before reading it.
bool Inteiro(const QVariant &v, int &Valor)
{
    if (v.isNull())
        return false;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || d != double(qint64(d)))
        return false;
    Valor = int(d);
    return true;
}

} // namespace

void AplicaParametrosLeitor(TComPort *Porta, const TParametrosLeitor &p)
{
    Porta->Port = p.Porta;
    int n = 0;
    // The && stops at a false Inteiro, so the value n still holds from an earlier setting is not
    // applied to this one.
    if (Inteiro(p.BitsSegundos, n) && (n == 2400 || n == 4800 || n == 9600 || n == 14400 || n == 19200 || n == 38400))
        Porta->BaudRate = n;
    // The check must come before the cast, which maps 5..8 to the enumeration's 0..3: 8 data bits
    // become TDataBits(3).
    if (Inteiro(p.BitsDados, n) && n >= 5 && n <= 8)
        Porta->DataBits = TDataBits(n - 5);
    // A null becomes 0, which matches neither 1 nor 1.5 and so ends as two stop bits. Comparing
    // with 1.5 exactly works because a double holds it without rounding.
    const double parada = p.BitsParada.isNull() ? 0 : p.BitsParada.toDouble();
    Porta->StopBits = parada == 1 ? sbOneStopBit : parada == 1.5 ? sbOne5StopBits : sbTwoStopBits;
    const QString paridade = TextoDe(p.Paridade);
    // The accented text needs a UTF-16 literal, since QLatin1String would read its UTF-8 bytes as
    // separate characters and not match. A null parity is an empty text and falls through to
    // space.
    Porta->Parity = paridade == QLatin1String("Nenhum") ? prNone
        : paridade == QLatin1String("Par")              ? prEven
        : paridade == QStringLiteral("Ímpar")           ? prOdd
        : paridade == QLatin1String("Marca")            ? prMark
                                                        : prSpace;
    const QString fluxo = TextoDe(p.ControleFluxo);
    if (fluxo == QLatin1String("Nenhum"))
        Porta->FlowControl = fcNone;
    else if (fluxo == QLatin1String("Hardware"))
        Porta->FlowControl = fcHardware;
    else if (fluxo == QLatin1String("Software"))
        Porta->FlowControl = fcSoftware;
}

bool LeParametrosLeitor(TParametrosLeitor &Parametros)
{
    const std::unique_ptr<TQuery> q(Consulta(nullptr, "Q_ParametroPerifericos",
                                             QStringLiteral("SELECT /*PRG #6018 */ * FROM KORVA_PCP.PARAMETRO_BALANCA "
                                                            "WHERE codigo_empresa = :codigo_empresa "
                                                            "AND estacao = :estacao")));
    q->ParamByName(QStringLiteral("codigo_empresa"))->SetAsInteger(EmpresaAtual().toLongLong());
    // Just the parameter is upper-cased, not the column, so the rows are expected to hold the
    // station in capitals.
    q->ParamByName(QStringLiteral("estacao"))->SetAsString(NomeEstacao().toUpper());
    q->Open();
    // Parametros is still untouched on this return.
    if (q->IsEmpty())
        return false;
    q->First();
    auto valor = [&q](const char *Coluna) { return q->FieldByName(QLatin1String(Coluna))->Value(); };
    // The port name is plain text, empty for null. The others stay variants so that
    // AplicaParametrosLeitor can still tell a null from a value.
    Parametros.Porta = TextoDe(valor("PORTA_LEITOR"));
    Parametros.BitsSegundos = valor("BITS_SEGUNDOS_LEITOR");
    Parametros.BitsDados = valor("BITS_DADOS_LEITOR");
    Parametros.BitsParada = valor("BITS_PARADA_LEITOR");
    Parametros.Paridade = valor("PARIDADE_LEITOR");
    Parametros.ControleFluxo = valor("CONTROLE_FLUXO_LEITOR");
    return true;
}

void ConfiguraLeitorCodBar(TComPort *Porta, TComDataPacket *Pacote)
{
    // The query runs inside the try as well, so a failure to read the settings shows the same
    // message as a port that does not open.
    try {
        if (Porta->Connected())
            Porta->Close();
        TParametrosLeitor p;
        if (!LeParametrosLeitor(p))
            return;
        AplicaParametrosLeitor(Porta, p);
        Pacote->StartString.clear();
        // The framing is set before the port opens, so the first bytes received are already cut at
        // line ends.
        Pacote->StopString = QStringLiteral("\r\n");
        Porta->Open();
    } catch (const Exception &) {
        MessageDlg(QStringLiteral("Problemas ao abrir conexão com o leitor de CodBar!\rVerifique as suas "
                                  "configurações no cadastro de parâmetros ou no botão \"Leitor\" desta Tela!"),
                   mtError, mbOK);
    }
}

void ConfiguraLeitorPelaTela(TComPort *Porta)
{
    try {
        if (Porta->Connected())
            Porta->Close();
        Porta->ShowSetupDialog();
        // Guards against opening a port that is already connected when the dialog returns.
        if (!Porta->Connected())
            Porta->Open();
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &) {
        // The lamps show whether the port came up.
    }
}

QString LegendaLeitorCodBar(TLedState Estado)
{
    return Estado == lsOn ? QStringLiteral("Leitor CodBar ativado") : QStringLiteral("Leitor CodBar desativado");
}

QString EntradaLeitorCodBar(int Banco, const QString &Leiaute, const QString &Modalidade)
{
    const TAbaBanco *aba = AbaDoBanco(Banco, Leiaute);
    if (!aba)
        return {};
    // Accounts and taxes with a bar code go to that page's entry where the tab has one.
    if (Modalidade == QLatin1String("11") && aba->Contas.Edit)
        return QString::fromLatin1(aba->Contas.Edit);
    // A tab without this entry has a null name, which becomes an empty string, the same answer as
    // for a bank without a tab.
    return QString::fromLatin1(aba->Boleto.Edit);
}

void EntregaPacoteLeitor(TForm *Janela, TDataSet *Registro, const QString &Leiaute, const QString &Pacote)
{
    const QString codigo = TiraControles(Pacote);
    if (!Janela || !Registro || !Registro->Active())
        return;
    const TField *banco = Registro->FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"));
    const QString nome = banco->IsNull()
        ? QString()
        : EntradaLeitorCodBar(banco->AsInteger(), Leiaute,
                              Registro->FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->AsString());
    TComponent *entrada = nome.isEmpty() ? nullptr : Janela->FindComponent(nome);
    // A reader sends packet after packet: the user is told once, until a code reaches its
    // entry again (the flag is set before the box, whose loop takes the next packets).
    static const char *const kAvisado = "korvaLeitorSemBancoAvisado";
    if (!entrada) {
        // A property not yet set reads as false, so the first failed packet does show the box.
        if (Janela->property(kAvisado).toBool())
            return;
        Janela->setProperty(kAvisado, true);
        MessageDlg(QStringLiteral("Atenção!\rInforme o Banco da Modalidade para Ler o Codbar!"), mtError, mbOK);
        return;
    }
    Janela->setProperty(kAvisado, false);
    // The order goes from the specific to the general: the two edit families take the code through
    // their own setters, and what is neither gets it through its Text property.
    if (auto *e = dynamic_cast<TCustomEdit *>(entrada))
        e->SetText(codigo);
    else if (auto *cx = dynamic_cast<TcxCustomEdit *>(entrada))
        cx->SetEditValue(codigo);
    else
        entrada->SetTextProperty(QStringLiteral("Text"), codigo);
    // Where the code went is where the user confirms it.
    if (auto *w = dynamic_cast<TWinControl *>(entrada); w && w->CanFocus())
        w->SetFocus();
}
