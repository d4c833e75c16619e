#include "returns/cabecalhoretorno.h"
#include "platform/exceptions.h"
#include "returns/retornocnab240.h"
#include <algorithm>
#include <limits>

namespace {
bool Digitos(QStringView t)
{
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The three digits of a bank's code at a 1-based position; 0 when they are not there.
int BancoEm(QStringView l, int posicao)
{
    const QStringView b = l.mid(posicao - 1, 3);
    return b.size() == 3 && Digitos(b) ? b.toInt() : 0;
}

QString NomeBanco(int banco)
{
    return QStringLiteral("%1").arg(banco, 3, 10, QLatin1Char('0'));
}

// "do banco 001 (CNAB 240)", or of the layout alone when the header names no bank.
QString DoArquivo(const TArquivoIdentificado &a)
{
    const QString leiaute = NomeLeiaute(a.Leiaute, a.Banco, a.Largura);
    return a.Banco ? QStringLiteral("do banco %1 (%2)").arg(NomeBanco(a.Banco), leiaute)
                   : QStringLiteral("do leiaute %1").arg(leiaute);
}
} // namespace

QString NomeLeiaute(TLeiauteArquivo leiaute, int banco, int largura)
{
    switch (leiaute) {
    case TLeiauteArquivo::Nenhum: break;
    case TLeiauteArquivo::CNAB240: return QStringLiteral("CNAB 240");
    case TLeiauteArquivo::Pagfor500: return QStringLiteral("Bradesco PAGFOR 500");
    case TLeiauteArquivo::Cnab400: return banco == 422 ? QStringLiteral("Safra 400") : QStringLiteral("CNAB 400");
    case TLeiauteArquivo::Unibanco320: return QStringLiteral("Unibanco 320");
    case TLeiauteArquivo::Unibanco500: return QStringLiteral("Unibanco 500");
    case TLeiauteArquivo::Citibank600: return QStringLiteral("Citibank PAY 600");
    case TLeiauteArquivo::Proprio: return QStringLiteral("de %1 posições").arg(largura);
    }
    return QString();
}

TArquivoIdentificado IdentificaArquivo(const TArquivoRetorno &arquivo)
{
    TArquivoIdentificado a;
    if (arquivo.QuantidadeLinhas() == 0) {
        a.Tipo = TTipoArquivo::Vazio;
        return a;
    }
    if (arquivo.Utf16()) {
        a.Tipo = TTipoArquivo::Utf16;
        return a;
    }
    if (arquivo.LinhaComNulo() >= 0) {
        a.Tipo = TTipoArquivo::Binario;
        a.LinhaNula = arquivo.LinhaComNulo();
        return a;
    }
    const QStringView l = arquivo.Linha(0);
    a.Largura = int(l.size());
    const auto tipo = [&a](TLeiauteArquivo leiaute, int banco, bool remessa) {
        a.Leiaute = leiaute;
        a.Banco = banco;
        a.Tipo = remessa ? TTipoArquivo::Remessa : TTipoArquivo::Retorno;
        return a;
    };
    // A header whose trailing blanks were lost on the way is still known by its marks; its
    // width is the wholeness check's to refuse.
    if (l.size() >= 143 && l.size() <= 240 && Digitos(l.mid(0, 3)) && l.mid(3, 4) == u"0000" && l[7] == u'0') {
        tipo(TLeiauteArquivo::CNAB240, l.mid(0, 3).toInt(), l[142] == u'1');
        if (l[142] != u'1' && l[142] != u'2') {
            a.Tipo = TTipoArquivo::SemTipo;
            a.Codigo = l.mid(142, 1).toString();
        }
        return a;
    }
    if (l.size() >= 9 && l[0] == u'0' && (l.mid(1, 8) == u"1REMESSA" || l.mid(1, 8) == u"2RETORNO")) {
        const bool remessa = l[1] == u'1';
        // Unibanco names itself at 67-69 and by its service; its records are of 320 positions
        // out and of up to 500 back. The others name their bank at 77-79.
        const int unibanco = BancoEm(l, 67);
        if (unibanco == 409 || (unibanco == 0 && l.mid(9, 16) == u"08CONTAS A PAGAR"))
            return tipo(remessa ? TLeiauteArquivo::Unibanco320 : TLeiauteArquivo::Unibanco500, 409, remessa);
        return tipo(l.size() == 400 ? TLeiauteArquivo::Cnab400 : TLeiauteArquivo::Proprio, BancoEm(l, 77), remessa);
    }
    if (l.size() == 500 && l[0] == u'0' && Digitos(l.mid(1, 8)))
        return tipo(TLeiauteArquivo::Pagfor500, 237, l[105] == u'0');
    if (l.size() == 600 && l.startsWith(u"PAY"))
        return tipo(TLeiauteArquivo::Citibank600, 745, true);
    return a;
}

void ConfereCabecalhoRetorno(const TCabecalhoBanco &leitor, const TArquivoRetorno &arquivo, TDestinoRetorno &janela)
{
    if (leitor.Leiaute == TLeiauteArquivo::Nenhum)
        return;
    const TArquivoIdentificado a = IdentificaArquivo(arquivo);
    const bool doLeitor = a.Leiaute == leitor.Leiaute && (leitor.Banco == 0 || a.Banco == 0 || a.Banco == leitor.Banco);
    if (a.Tipo == TTipoArquivo::Retorno && doLeitor)
        return;
    const QString leiaute = NomeLeiaute(leitor.Leiaute, leitor.Banco);
    const QString lido = leitor.Banco ? QStringLiteral("o banco %1 (%2)").arg(NomeBanco(leitor.Banco), leiaute)
                                      : QStringLiteral("qualquer banco (%1)").arg(leiaute);
    if (a.Tipo == TTipoArquivo::Remessa && doLeitor) {
        janela.Aviso(AvisoArquivoRemessa);
        Abort();
    }
    QString eh, depois;
    switch (a.Tipo) {
    case TTipoArquivo::Vazio: eh = QStringLiteral("está vazio"); break;
    case TTipoArquivo::Utf16:
        eh = QStringLiteral("é texto UTF-16");
        depois = QStringLiteral(" em texto de um byte por caractere");
        break;
    case TTipoArquivo::Binario:
        eh = QStringLiteral("não é texto (a linha %1 tem bytes nulos)").arg(a.LinhaNula + 1);
        break;
    case TTipoArquivo::Desconhecido: eh = QStringLiteral("não começa pelo header de um arquivo de banco"); break;
    case TTipoArquivo::SemTipo:
        eh = QStringLiteral("é %1 sem dizer no header se é retorno ou remessa (\"%2\" na posição 143)")
                 .arg(DoArquivo(a), a.Codigo);
        break;
    case TTipoArquivo::Remessa: eh = QStringLiteral("é uma remessa ") + DoArquivo(a); break;
    case TTipoArquivo::Retorno: eh = QStringLiteral("é ") + DoArquivo(a); break;
    }
    janela.Aviso(
        QStringLiteral("Atenção! Este arquivo %1, e o leitor escolhido lê %2%3. Nada foi lido.").arg(eh, lido, depois));
    Abort();
}

// ---- wholeness -------------------------------------------------------------------------

namespace {
bool Branca(QByteArrayView l)
{
    return std::all_of(l.begin(), l.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20; });
}

// The text at a 1-based position, as far as the line has it.
QString TextoEm(QByteArrayView l, int posicao, int tamanho)
{
    if (l.size() < posicao)
        return QString();
    const QByteArrayView t = l.sliced(posicao - 1, std::min<qsizetype>(tamanho, l.size() - posicao + 1));
    return DecodificaWin1252(t.data(), t.size());
}

// Six digits (or so many) at a 1-based position; false when the line does not hold them.
bool NumeroEm(QByteArrayView l, int posicao, int tamanho, int &valor)
{
    if (l.size() < posicao - 1 + tamanho)
        return false;
    valor = 0;
    for (int i = posicao - 1; i < posicao - 1 + tamanho; ++i) {
        if (l[i] < '0' || l[i] > '9')
            return false;
        valor = valor * 10 + (l[i] - '0');
    }
    return true;
}

// What a CNAB 240 lote of this operation and service is, when it is not of payments.
QString LoteNaoPagamento(QChar operacao, const QString &servico)
{
    switch (operacao.unicode()) {
    case u'T':
        return servico == u"01" ? QStringLiteral("um retorno de cobrança") : QStringLiteral("um lote de retorno");
    case u'R':
        return servico == u"01" ? QStringLiteral("uma remessa de cobrança") : QStringLiteral("um lote de remessa");
    case u'E': return QStringLiteral("um extrato de conta corrente para conciliação");
    case u'G': return QStringLiteral("um extrato para gestão de caixa");
    case u'D': return QStringLiteral("um lote de débitos");
    case u'I': return QStringLiteral("um lote de informações de títulos capturados");
    }
    return QStringLiteral("um lote que não é de pagamentos");
}

QString Ordinal(int n)
{
    return QStringLiteral("%1º").arg(n);
}
} // namespace

TConferenciaArquivo::TConferenciaArquivo(const TCabecalhoBanco &leitor) : leitor_(leitor)
{
    switch (leitor.Leiaute) {
    case TLeiauteArquivo::CNAB240: largura_ = 240; break;
    // The record's number closes it, so its lines never end in blanks.
    case TLeiauteArquivo::Pagfor500:
        largura_ = 500;
        sequencia_ = 495;
        contagem_ = 2;
        break;
    case TLeiauteArquivo::Cnab400:
        largura_ = 400;
        sequencia_ = 395;
        break;
    // Records of up to 500 positions, unnumbered; the trailer counts the details.
    case TLeiauteArquivo::Unibanco500:
        contagem_ = 2;
        naoContados_ = 2;
        break;
    default: break;
    }
}

void TConferenciaArquivo::Falhou(int linha, const QString &texto)
{
    if (falhaLinha_ < 0) {
        falhaLinha_ = linha;
        falha_ = texto;
    }
}

void TConferenciaArquivo::Linha(int i, QByteArrayView l)
{
    if (leitor_.Leiaute == TLeiauteArquivo::Nenhum || Branca(l))
        return;
    ultima_ = i;
    ++registros_;
    if (trailer_ >= 0) {
        depoisDoTrailer_ = i;
        return;
    }
    if (largura_ && l.size() < largura_ && curta_ < 0) {
        curta_ = i;
        tamanhoCurta_ = int(l.size());
    }
    if (leitor_.Leiaute == TLeiauteArquivo::CNAB240)
        Linha240(i, l);
    else
        LinhaPosicional(i, l);
}

// The lote open when line i comes, which is already that.
void TConferenciaArquivo::SemTrailer(int i, const QString &linha)
{
    if (loteAberto_)
        Falhou(i,
               QStringLiteral("o lote %1 (linha %2) não tem trailer: a linha %3 já %4")
                   .arg(loteNumero_)
                   .arg(loteLinha_ + 1)
                   .arg(i + 1)
                   .arg(linha));
}

void TConferenciaArquivo::Linha240(int i, QByteArrayView l)
{
    ultimoTipo_ = l.size() >= 8 ? l[7] : ' ';
    int n = 0;
    switch (ultimoTipo_) {
    case '1':
        SemTrailer(i, QStringLiteral("abre outro lote"));
        loteAberto_ = true;
        loteLinha_ = i;
        loteNumero_ = TextoEm(l, 4, 4);
        registrosLote_ = 1;
        ++lotes_;
        // Payments are credits (FEBRABAN's operation "C"); collection, statements and the
        // like are other operations, whatever service they name. A lote that names none is
        // not taken for another kind.
        if (lote_.isEmpty() && l.size() >= 9 && l[8] != 'C' && l[8] != ' ') {
            const QString operacao = TextoEm(l, 9, 1), servico = TextoEm(l, 10, 2);
            lote_ = QStringLiteral("o lote %1 (linha %2) é %3 (operação \"%4\", serviço \"%5\")")
                        .arg(loteNumero_)
                        .arg(i + 1)
                        .arg(LoteNaoPagamento(operacao.isEmpty() ? QChar() : operacao[0], servico), operacao, servico);
        }
        break;
    case '5':
        if (!loteAberto_) {
            Falhou(i, QStringLiteral("a linha %1 é um trailer de lote sem lote aberto").arg(i + 1));
            break;
        }
        ++registrosLote_;
        loteAberto_ = false;
        if (!NumeroEm(l, 18, 6, n))
            Falhou(i,
                   QStringLiteral("o trailer do lote %1 (linha %2) não diz quantos registros o lote tem "
                                  "(\"%3\" nas posições 18-23)")
                       .arg(loteNumero_)
                       .arg(i + 1)
                       .arg(TextoEm(l, 18, 6)));
        else if (n != registrosLote_)
            Falhou(i,
                   QStringLiteral("o trailer do lote %1 (linha %2) conta %3 registros, e o lote tem %4")
                       .arg(loteNumero_)
                       .arg(i + 1)
                       .arg(n)
                       .arg(registrosLote_));
        break;
    case '9': {
        SemTrailer(i, QStringLiteral("é o trailer do arquivo"));
        loteAberto_ = false;
        trailer_ = i;
        int lotes = 0;
        if (!NumeroEm(l, 18, 6, lotes) || !NumeroEm(l, 24, 6, n))
            Falhou(i,
                   QStringLiteral("o trailer do arquivo (linha %1) não diz quantos lotes e registros o arquivo "
                                  "tem (\"%2\" nas posições 18-29)")
                       .arg(i + 1)
                       .arg(TextoEm(l, 18, 12)));
        else if (lotes != lotes_ || n != registros_)
            Falhou(i,
                   QStringLiteral("o trailer do arquivo (linha %1) conta %2 lote(s) e %3 registros, e o arquivo "
                                  "tem %4 lote(s) e %5 registros")
                       .arg(i + 1)
                       .arg(lotes)
                       .arg(n)
                       .arg(lotes_)
                       .arg(registros_));
        break;
    }
    default:
        if (loteAberto_)
            ++registrosLote_;
        break;
    }
}

void TConferenciaArquivo::LinhaPosicional(int i, QByteArrayView l)
{
    int n = 0;
    if (sequencia_ && (!NumeroEm(l, sequencia_, 6, n) || n != registros_))
        Falhou(i,
               QStringLiteral("o registro da linha %1 tem \"%2\" como número (posições %3-%4), e é o %5 do arquivo")
                   .arg(i + 1)
                   .arg(TextoEm(l, sequencia_, 6))
                   .arg(sequencia_)
                   .arg(sequencia_ + 5)
                   .arg(Ordinal(registros_)));
    if (registros_ == 1 || l.isEmpty() || l[0] != '9')
        return;
    trailer_ = i;
    if (!contagem_)
        return;
    const QString contados = naoContados_ ? QStringLiteral("registros de detalhe") : QStringLiteral("registros");
    if (!NumeroEm(l, contagem_, 6, n))
        Falhou(i,
               QStringLiteral("o trailer (linha %1) não diz quantos %2 o arquivo tem (\"%3\" nas posições %4-%5)")
                   .arg(i + 1)
                   .arg(contados, TextoEm(l, contagem_, 6))
                   .arg(contagem_)
                   .arg(contagem_ + 5));
    else if (n != registros_ - naoContados_)
        Falhou(i,
               QStringLiteral("o trailer (linha %1) conta %2 %3, e o arquivo tem %4")
                   .arg(i + 1)
                   .arg(n)
                   .arg(contados)
                   .arg(registros_ - naoContados_));
}

QString TConferenciaArquivo::UltimaLinha() const
{
    const QString qual = QStringLiteral("a última linha, %1,").arg(ultima_ + 1);
    if (ultima_ == curta_)
        return QStringLiteral("%1 tem %2 dos %3 caracteres de um registro").arg(qual).arg(tamanhoCurta_).arg(largura_);
    if (leitor_.Leiaute != TLeiauteArquivo::CNAB240)
        return ultima_ == 0 ? QStringLiteral("%1 é o header").arg(qual) : QStringLiteral("%1 é um detalhe").arg(qual);
    if (ultimoTipo_ == '0')
        return QStringLiteral("%1 é o header do arquivo").arg(qual);
    if (ultimoTipo_ == '1')
        return QStringLiteral("%1 é o header do lote %2").arg(qual, loteNumero_);
    if (ultimoTipo_ == '5')
        return QStringLiteral("%1 é o trailer do lote %2").arg(qual, loteNumero_);
    if (loteAberto_)
        return QStringLiteral("%1 é um registro do lote %2").arg(qual, loteNumero_);
    return QStringLiteral("%1 não é um trailer").arg(qual);
}

QString TConferenciaArquivo::Falha(const TArquivoRetorno &arquivo) const
{
    if (leitor_.Leiaute == TLeiauteArquivo::Nenhum)
        return QString();
    const auto inteiro = [](const QString &o) {
        return QStringLiteral("Atenção! Este arquivo não está inteiro: %1. Nada foi lido.").arg(o);
    };
    // A Ctrl-Z ends the file where it stands: within a record, or with more after it, what
    // follows it would be dropped.
    if (const int z = arquivo.LinhaComCtrlZ(); z >= 0) {
        const int posicao = arquivo.PosicaoCtrlZ();
        if (!arquivo.CtrlZNoFim())
            return inteiro(QStringLiteral("a linha %1 tem um Ctrl-Z (marca de fim de arquivo) na posição %2, e o "
                                          "arquivo continua depois dele")
                               .arg(z + 1)
                               .arg(posicao));
        if (posicao <= largura_)
            return inteiro(QStringLiteral("a linha %1 tem um Ctrl-Z (marca de fim de arquivo) na posição %2, dentro "
                                          "do registro")
                               .arg(z + 1)
                               .arg(posicao));
    }
    if (!lote_.isEmpty()) {
        const QString leiaute = NomeLeiaute(leitor_.Leiaute, leitor_.Banco);
        const QString le = leitor_.Banco ? QStringLiteral("do banco %1 (%2)").arg(NomeBanco(leitor_.Banco), leiaute)
                                         : QStringLiteral("de qualquer banco (%1)").arg(leiaute);
        return QStringLiteral("Atenção! Este arquivo não é um retorno de pagamentos: %1, e o leitor escolhido lê os "
                              "retornos de pagamentos %2. Nada foi lido.")
            .arg(lote_, le);
    }
    // The first fault in the file's order; at one line the width is told first.
    int linha = std::numeric_limits<int>::max();
    QString falha;
    const auto candidata = [&](int l, const QString &texto) {
        if (l >= 0 && l < linha) {
            linha = l;
            falha = texto;
        }
    };
    // A last line cut short is the file's end come too soon, before whatever else it lacks.
    const QString fim = QStringLiteral("o arquivo termina antes do trailer (%1)").arg(UltimaLinha());
    if (curta_ >= 0 && curta_ == ultima_ && trailer_ != curta_)
        candidata(curta_, fim);
    else if (curta_ >= 0)
        candidata(curta_,
                  QStringLiteral("a linha %1 tem %2 caracteres, e o leiaute %3 tem %4 por linha")
                      .arg(curta_ + 1)
                      .arg(tamanhoCurta_)
                      .arg(NomeLeiaute(leitor_.Leiaute, leitor_.Banco))
                      .arg(largura_));
    candidata(falhaLinha_, falha_);
    if (depoisDoTrailer_ >= 0)
        candidata(depoisDoTrailer_,
                  QStringLiteral("o arquivo continua depois do trailer (linha %1) até a linha %2")
                      .arg(trailer_ + 1)
                      .arg(depoisDoTrailer_ + 1));
    if (trailer_ < 0)
        candidata(std::max(ultima_, 0), fim);
    return falha.isEmpty() ? QString() : inteiro(falha);
}

TArquivoRetorno AbreRetorno(const TCabecalhoBanco &leitor, const QString &caminho, TDestinoRetorno &janela)
{
    TConferenciaArquivo conferencia(leitor);
    TArquivoRetorno arquivo = TArquivoRetorno::Abrir(caminho, &conferencia);
    ConfereCabecalhoRetorno(leitor, arquivo, janela);
    const QString falha = conferencia.Falha(arquivo);
    if (!falha.isEmpty()) {
        janela.Aviso(falha);
        Abort();
    }
    return arquivo;
}
