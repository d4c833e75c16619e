/*
 * Checks bar codes and typed lines held as text and converts between the two forms. Checks run
 * from length to digits to check digits, and that order matters, because the later steps index and
 * convert characters on the strength of the earlier ones. A boleto entry becomes a bar code
 * through CodBarBoletoDaEntrada; a collection code is cut by DecompoeCodBarArrecadacao and joined
 * again by CodBarDosBlocos. The checks return refusals as values, and RecusaEntrada turns one into
 * a message and an abort.
 */
#include "paymethod/codigo_barras.h"

#include "core/u_funcoes.h"
#include "platform/exceptions.h"
#include "platform/ui/controls.h"

namespace {

// Shared by the boleto and the collection checks, so both refuse a wrong length in the same words.
const QString &MsgQtdCodBar()
{
    static const QString m = QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra Incorreta!");
    return m;
}
const QString &MsgQtdLinha()
{
    static const QString m = QStringLiteral("Atenção! Quantidade de dígitos da Linha Digitável Incorreta!");
    return m;
}
const QString &MsgNumerosCodBar()
{
    static const QString m = QStringLiteral("Atenção! O Código de Barra deve conter somente números!");
    return m;
}
const QString &MsgNumerosLinha()
{
    static const QString m = QStringLiteral("Atenção! A Linha Digitável deve conter somente números!");
    return m;
}

TRecusaCodigo Erro(const QString &Mensagem)
{
    return {Mensagem, mtError};
}

// The digit at a 1-based position of a text known to hold only digits.
int DigitoEm(const QString &Texto, int Posicao)
{
    return Texto.at(Posicao - 1).unicode() - '0';
}

// Day, month and year of the free field, the way the workstation's short date reads
// them; an impossible date (30/02) or a year 0 is none.
QDate DataDoCampoLivre(const QString &CodBar)
{
    // Positions are counted from 1, hence the minus 1 in the cut below. Reading the second
    // character needs a text of at least two; the caller has already settled the length at 44.
    const int inicio = CodBar.at(1) == QLatin1Char('6') ? 24 : 20;
    const QString data = CodBar.mid(inicio - 1, 8);
    // The free field need not begin with a date, so other characters there mean no date rather
    // than an error.
    for (QChar c : data)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {};
    const int ano = data.left(4).toInt();
    const int mes = data.mid(4, 2).toInt();
    const int dia = data.mid(6, 2).toInt();
    return QDate(ano, mes, dia);
}

} // namespace

void RecusaEntrada(const TRecusaCodigo &Recusa, TWinControl *Foco)
{
    // The message comes before the focus change, and Abort comes last because it raises: nothing
    // after it would run.
    MessageDlg(Recusa.Mensagem, Recusa.Tipo, mbOK);
    // A control that is hidden or disabled cannot take the focus, so it is asked first and the
    // abort still follows.
    if (Foco && Foco->CanFocus())
        Foco->SetFocus();
    Abort();
}

void RecusaSe(const TVerificacaoCodigo &V, TWinControl *Foco)
{
    if (V)
        RecusaEntrada(*V, Foco);
}

bool SomenteDigitos(const QString &Texto)
{
    // The loop below would accept an empty text, so it is refused here. Callers count on this
    // before they read single digits or check digits.
    if (Texto.isEmpty())
        return false;
    for (QChar c : Texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QString LinhaDigitavelParaCodBarra(const QString &Linha)
{
    // The pieces are 3, 1, 1, 14, 5, 10 and 10 characters, 44 in all. The three left out of the
    // 47, at positions 10, 21 and 32, are the check digits of the line's fields.
    return Linha.mid(0, 3) + Linha.mid(3, 1) + Linha.mid(32, 1) + Linha.mid(33, 14) + Linha.mid(4, 5) +
        Linha.mid(10, 10) + Linha.mid(21, 10);
}

TVerificacaoCodigo VerificaCodigoBoleto(const QString &Texto, int Layout)
{
    // A Layout other than 1 is checked as a bar code.
    if (Layout == LayoutLinhaDigitavel) {
        if (Texto.size() != TamanhoLinhaDigitavelBoleto)
            return Erro(MsgQtdLinha());
        if (!SomenteDigitos(Texto))
            return Erro(MsgNumerosLinha());
        if (!ValidaLinhaDigitavel(Texto))
            return Erro(QStringLiteral("Atenção! Linha Digitável Incorreta!\rDac´s da Linha Digitável não conferem!"));
        return std::nullopt;
    }
    if (Texto.size() != TamanhoCodBar)
        return Erro(MsgQtdCodBar());
    if (!SomenteDigitos(Texto))
        return Erro(MsgNumerosCodBar());
    if (!ValidaCodBarBoleto(Texto))
        return Erro(
            QStringLiteral("Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!"));
    return std::nullopt;
}

TVerificacaoCodigo CodBarBoletoDaEntrada(const QString &Texto, int Layout, QString &CodBar)
{
    // CodBar is written on acceptance alone; after a refusal the caller's old value stands.
    if (TVerificacaoCodigo v = VerificaCodigoBoleto(Texto, Layout))
        return v;
    if (Layout != LayoutLinhaDigitavel) {
        CodBar = Texto;
        return std::nullopt;
    }
    // The field digits do not cover position 33; the bar code it becomes must agree.
    const QString convertido = LinhaDigitavelParaCodBarra(Texto);
    if (!ValidaCodBarBoleto(convertido))
        return Erro(QStringLiteral(
            "Atenção! Linha Digitável Incorreta!\rDígito verificador geral da Linha Digitável não confere!"));
    CodBar = convertido;
    return std::nullopt;
}

int ModuloArrecadacao(const QString &CodBarOuBloco1)
{
    // The third character is the same in the bar code and in block 1, so either may be passed. A
    // code beginning 846 gives 10, one beginning 848 gives 11, and a text shorter than three
    // characters falls to 11.
    const QChar identificador = CodBarOuBloco1.size() >= 3 ? CodBarOuBloco1.at(2) : QChar();
    return identificador == QLatin1Char('6') || identificador == QLatin1Char('7') ? 10 : 11;
}

QDate DataVencimentoCodBarArrecadacao(const QString &CodBar, const QDate &DataEmissao)
{
    if (CodBar.size() != TamanhoCodBar)
        return {};
    const QDate data = DataDoCampoLivre(CodBar);
    // A title without an emission date compares as the platform's day 0.
    const QDate emissao = DataEmissao.isValid() ? DataEmissao : QDate(1899, 12, 30);
    // The emission day itself is accepted: with an emission on 10/05/2024, 20240510 is returned
    // and 20240509 gives a null date.
    if (!data.isValid() || data < emissao)
        return {};
    return data;
}

bool DataValidaCodBarArrecadacao(const QString &CodBar, const QDate &DataEmissao)
{
    return DataVencimentoCodBarArrecadacao(CodBar, DataEmissao).isValid();
}

TVerificacaoCodigo DecompoeCodBarArrecadacao(const QString &CodBar, TCodBarFEBRABAN &Dados, const QDate &DataEmissao)
{
    Dados = TCodBarFEBRABAN();
    if (CodBar.size() != TamanhoCodBar)
        return Erro(MsgQtdCodBar());
    if (!SomenteDigitos(CodBar))
        return Erro(MsgNumerosCodBar());

    const int modulo = ModuloArrecadacao(CodBar);
    // The general digit is computed over the other 43, so position 4 is taken out before the
    // calculation.
    const QString semDigitoGeral = CodBar.left(3) + CodBar.mid(4);
    if (DigitoEm(CodBar, 4) != CalculaDigitoModulo(semDigitoGeral, modulo))
        return Erro(QStringLiteral("Atenção! Dígito Verificador não confere!"));

    Dados.codigoBarra = CodBar;
    QString *blocos[] = {&Dados.linhaDigitavelBloco1, &Dados.linhaDigitavelBloco2, &Dados.linhaDigitavelBloco3,
                         &Dados.linhaDigitavelBloco4};
    // Block k starts at offset 11 * k, so the second holds positions 12 to 22, and four cuts use
    // up the 44 digits. Each gets its own digit as a twelfth, under the same modulus as the
    // general digit.
    for (int k = 0; k < 4; ++k) {
        const QString parte = CodBar.mid(11 * k, 11);
        *blocos[k] = parte + QString::number(CalculaDigitoModulo(parte, modulo));
    }
    // Eleven digits can exceed an int, hence toLongLong. The last two are cents: 00000012345 gives
    // 123.45.
    Dados.Valor = double(CodBar.mid(4, 11).toLongLong()) / 100.0;
    // A null due date is no refusal: the code is still accepted, with blocks and value filled in.
    Dados.DataVencimento = DataVencimentoCodBarArrecadacao(CodBar, DataEmissao);
    return std::nullopt;
}

std::optional<TRecusaBloco> VerificaBlocoArrecadacao(const QString &Bloco, const QString &Bloco1)
{
    auto recusa = [](const QString &Mensagem, TMsgDlgType Tipo, TRecusaBloco::TFoco Foco) {
        TRecusaBloco r;
        r.Mensagem = Mensagem;
        r.Tipo = Tipo;
        r.Foco = Foco;
        return r;
    };
    if (Bloco.size() != TamanhoBlocoArrecadacao)
        return recusa(
            QStringLiteral("Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor verifique."),
            mtWarning, TRecusaBloco::BlocoDeixado);
    if (!SomenteDigitos(Bloco))
        return recusa(
            QStringLiteral("Atenção! O Bloco da Linha digitável deverá conter somente números. Por favor verifique."),
            mtWarning, TRecusaBloco::BlocoDeixado);
    // The modulus comes from block 1, so no block's digit can be judged before it is there. When
    // block 1 itself is the one being left, the length test above has already covered it.
    if (Bloco1.size() < TamanhoBlocoArrecadacao)
        return recusa(QStringLiteral("Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais blocos. "
                                     "Por favor verifique."),
                      mtWarning, TRecusaBloco::Bloco1Ausente);
    const int modulo = ModuloArrecadacao(Bloco1);
    if (DigitoEm(Bloco, TamanhoBlocoArrecadacao) != CalculaDigitoModulo(Bloco.left(11), modulo))
        return recusa(QStringLiteral("Atenção! Dígito Verificardo não confere!"), mtError, TRecusaBloco::DigitoBloco);
    return std::nullopt;
}

QString CodBarDosBlocos(const QString &Bloco1, const QString &Bloco2, const QString &Bloco3, const QString &Bloco4)
{
    // Dropping each twelfth digit undoes the cut of DecompoeCodBarArrecadacao: 4 times 11 gives
    // 44. Nothing is checked, and shorter blocks give a shorter code.
    return Bloco1.left(11) + Bloco2.left(11) + Bloco3.left(11) + Bloco4.left(11);
}
