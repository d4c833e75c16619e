#include "returns/retornocnab240.h"
#include "core/u_funcoes.h"
#include "platform/exceptions.h"
#include <QStringList>
#include <algorithm>
#include <limits>

const QString LegendaPagamentos = QStringLiteral("Confirmação de Pagamentos");
const QString LegendaAgendamento = QStringLiteral("Confirmação de Agendamento");
const QString LegendaConsistencia = QStringLiteral("Consistência de Arquivo");
const QString AvisoArquivoRemessa =
    QStringLiteral("Atenção! Não pode ser processado no Retorno um arquivo de Remessa!");

using K = FieldKind;

TCampoRetorno::TCampoRetorno(const RecordLayout &tabela, const char *nome) : Tabela(&tabela), Campo(tabela.Field(nome))
{
    if (Campo)
        return;
    throw ELayoutError(
        QStringLiteral("layout %1: no field %2").arg(tabela.Name(), QString::fromLatin1(nome)).toStdString());
}

std::vector<TSegmentoRetorno> SegmentosCNAB240()
{
    const RecordLayout &D = TabelaDetalhe240();
    const RecordLayout &A = TabelaSegmentoA240();
    const RecordLayout &J = TabelaSegmentoJ240();
    const RecordLayout &O = TabelaSegmentoO240();
    const RecordLayout &N = TabelaSegmentoN240();
    return {
        {.Segmento = u'A',
         .Item = {A, "seu_numero"},
         .Fornecedor = {A, "nome_favorecido"},
         .Banco = {A, "banco_favorecido"},
         .ValorDocumento = {A, "valor_real"},
         .ValorPagamento = {A, "valor_real"},
         .Vencimento = {A, "data_pagamento"},
         .Pagamento = {A, "data_real"},
         .Conta = TContaSegmento::Favorecido,
         .Agencia = {A, "agencia"},
         .DigitoAgencia = {A, "dv_agencia"},
         .ContaCorrente = {A, "conta"},
         .DigitoConta = {A, "dv_conta"}},
        {.Segmento = u'J',
         .Item = {J, "seu_numero"},
         .Fornecedor = {J, "nome_cedente"},
         .Banco = {J, "banco_barras"},
         .ValorDocumento = {J, "valor_pagamento"},
         .ValorPagamento = {J, "valor_pagamento"},
         .Vencimento = {J, "data_vencimento"},
         .Pagamento = {J, "data_pagamento"},
         .Conta = TContaSegmento::Vazia,
         .DigitoAgenciaIntocado = true,
         .CampoTotal = TFormaCampoTotal::Curta},
        {.Segmento = u'O',
         .Item = {O, "seu_numero"},
         .Fornecedor = {O, "nome_concessionaria"},
         .Banco = {O, "banco_barras"},
         .ValorDocumento = {O, "valor_pagamento"},
         .ValorPagamento = {O, "valor_pagamento"},
         .Vencimento = {O, "data_vencimento"},
         .Pagamento = {O, "data_pagamento"},
         .Conta = TContaSegmento::CodigoBarras,
         .Agencia = {O, "agencia_barras"},
         .ContaCorrente = {O, "conta_barras"},
         .BancoDaConta = 356},
        {.Segmento = u'N',
         .Item = {N, "seu_numero"},
         .Fornecedor = {N, "nome_contribuinte"},
         .Banco = {D, "banco"},
         .ValorDocumento = {N, "valor_total"},
         .ValorPagamento = {N, "valor_total"},
         .Vencimento = {N, "data_pagamento"},
         .Pagamento = {N, "data_pagamento"},
         .Conta = TContaSegmento::Vazia,
         .CampoTotal = TFormaCampoTotal::Longa},
    };
}

TSegmentoRetorno &SegmentoDe(std::vector<TSegmentoRetorno> &segmentos, QChar segmento)
{
    for (TSegmentoRetorno &s : segmentos)
        if (s.Segmento == segmento)
            return s;
    throw ELayoutError(QStringLiteral("no segment %1").arg(segmento).toStdString());
}

const TSegmentoRetorno *TDescricaoRetorno::Segmento(QStringView s) const
{
    if (s.size() != 1)
        return nullptr;
    for (const TSegmentoRetorno &seg : Segmentos)
        if (seg.Segmento == s.front())
            return &seg;
    return nullptr;
}

// ---- conversions ------------------------------------------------------------------

bool ValorSomenteNumeros(QStringView texto, qint64 &valor)
{
    valor = 0;
    int significativos = 0;
    for (QChar ch : texto) {
        if (ch < u'0' || ch > u'9')
            continue;
        if (significativos > 0 || ch != u'0')
            ++significativos;
        if (significativos > 18)
            return false;
        valor = valor * 10 + (ch.unicode() - u'0');
    }
    return true;
}

QDate DataRetorno(QStringView texto, bool &zero)
{
    zero = MesmoCodigo(texto, QLatin1String("00000000"));
    if (zero || texto.size() != 8)
        return {};
    for (QChar ch : texto)
        if (ch < u'0' || ch > u'9')
            return {};
    auto numero = [&](qsizetype de, qsizetype ate) {
        int v = 0;
        for (qsizetype i = de; i < ate; ++i)
            v = v * 10 + (texto[i].unicode() - u'0');
        return v;
    };
    const int ano = numero(4, 8), mes = numero(2, 4), dia = numero(0, 2);
    // The calendar's own checks (no year 0, the month's days, leap years) and its Julian day,
    // worked out here: a QDate made from its parts costs more than the rest of the field.
    static constexpr int dias[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bissexto = ano % 4 == 0 && (ano % 100 != 0 || ano % 400 == 0);
    if (ano == 0 || mes < 1 || mes > 12 || dia < 1 || dia > dias[mes - 1] + (mes == 2 && bissexto ? 1 : 0))
        return {};
    const int a = (14 - mes) / 12, y = ano + 4800 - a, m = mes + 12 * a - 3;
    return QDate::fromJulianDay(dia + (153 * m + 2) / 5 + 365 * qint64(y) + y / 4 - y / 100 + y / 400 - 32045);
}

void DefineCampoTotalLongo(TLinhaRetorno &r)
{
    // Put together only as far as the column holds it: the rest would be cut.
    constexpr qsizetype largura = 51;
    char16_t t[largura];
    qsizetype n = 0;
    auto poe = [&](TColunaRetorno c, char16_t depois) {
        n += r.EscreveTexto(c, t + n, largura - n);
        if (depois && n < largura)
            t[n++] = depois;
    };
    poe(crBANCO, u'/');
    poe(crAGENCIA, u'-');
    poe(crDIGITO_AGENCIA, u'/');
    poe(crCONTA_CORRENTE, u'-');
    poe(crDIGITO_CONTA_CORRENTE, 0);
    r.SetText(crCAMPO_TOTAL, QStringView(t, n));
}

bool CampoComoNumero(QStringView texto, qint64 &valor)
{
    if (texto.isEmpty())
        return false;
    for (QChar ch : texto)
        if (ch < u'0' || ch > u'9')
            return false;
    return ValorSomenteNumeros(texto, valor);
}

namespace {
// An amount part holds digits only: a sign there is as wrong as a letter.
QVariant ParteValor(QStringView texto)
{
    for (QChar ch : texto)
        if (ch < u'0' || ch > u'9')
            throw EConvertError(QStringLiteral("'%1' não é um número válido").arg(texto));
    QVariant v = TextoComoNumero(texto);
    if (v.isNull())
        throw EConvertError(QStringLiteral("'' não é um número válido"));
    return v;
}
} // namespace

namespace {
// Up to 18 digits (a whole number holds them exactly), read in place in one pass: what
// ParteValor makes of them, without a QVariant. False for anything else.
bool DigitosCurtos(QStringView texto, qint64 &v)
{
    if (texto.isEmpty() || texto.size() > 18)
        return false;
    v = 0;
    for (QChar ch : texto) {
        const char16_t u = ch.unicode();
        if (u < u'0' || u > u'9')
            return false;
        v = v * 10 + (u - u'0');
    }
    return true;
}
} // namespace

double ValorCentesimos(QStringView texto)
{
    qint64 v = 0;
    if (DigitosCurtos(texto, v))
        return double(v) / 100.0;
    return ParteValor(texto).toDouble() / 100.0;
}

double TValorRetorno::Ler(QStringView linha) const
{
    if (!Centavos.Definido())
        return ValorCentesimos(Inteiro.Vista(linha));
    // Whole part and hundredths kept apart until the end, so 12 and 5 make 12,05.
    qint64 i = 0, c = 0;
    if (DigitosCurtos(Inteiro.Vista(linha), i) && DigitosCurtos(Centavos.Vista(linha), c))
        return i < (qint64(1) << 53) / 100 ? double(i * 100 + c) / 100.0 : double(i) + double(c) / 100.0;
    const QVariant inteiro = ParteValor(Inteiro.Vista(linha));
    const QVariant centavos = ParteValor(Centavos.Vista(linha));
    if (inteiro.typeId() == QMetaType::LongLong && inteiro.toLongLong() < (qint64(1) << 53) / 100)
        return double(inteiro.toLongLong() * 100 + centavos.toLongLong()) / 100.0;
    return inteiro.toDouble() + centavos.toDouble() / 100.0;
}

bool AlgumCodigo(const QStringView (&codigos)[5], QLatin1String codigo)
{
    for (const QStringView c : codigos)
        if (MesmoCodigo(c, codigo))
            return true;
    return false;
}

int InteiroRetorno(QStringView texto)
{
    qint64 v = 0;
    if (!CampoComoNumero(texto, v) || v > std::numeric_limits<int>::max())
        throw EConvertError(QStringLiteral("'%1' não é um número inteiro válido").arg(texto));
    return int(v);
}

namespace {
QString DataComoTexto(QStringView t)
{
    return t.mid(0, 2).toString() + u'/' + t.mid(2, 2).toString() + u'/' + t.mid(4).toString();
}

struct TEstadoLeitura {
    QString FormaPagamento; // of the lote header before the record
    QString ServicoLote;    // its service type
    QString TipoItem;       // the kind of item it makes its details
    qint64 Registros = 0;   // K: details taken up
    bool PagamentoVisto = false;
    bool AgendamentoRejeitado = false;
    int AgendamentoRegistro = 0; // as the last record set it
};

// A detail taken up, held until its item is known.
struct TRegistroTomado {
    int Linha = 0; // from 0
    const TSegmentoRetorno *Segmento = nullptr;
    QString Texto;
    QString FormaPagamento;
    QString ServicoLote;
    QString TipoItem;
    qint64 Id = 0; // K after it
    bool ChaveValida = false;
    qint64 Chave = 0;
    QString NumeroPagamento;
};

bool Transferencia(const TDescricaoRetorno &d, const TRegistroTomado &reg)
{
    return d.TipoItem == TTipoItemLote::DoServico && MesmoCodigo(reg.TipoItem, QLatin1String("T"));
}

// Runs a conversion of a field of the record; where the reader names its fields, the error
// says which field of which segment, at which positions, did not hold what the layout puts
// there.
template <class F>
auto NoCampo(const TDescricaoRetorno &d, const TSegmentoRetorno &s, const char *oQue, const FieldDef *de,
             const FieldDef *ate, F &&f)
{
    if (!d.NomeiaCampos)
        return f();
    try {
        return f();
    } catch (const EConvertError &erro) {
        throw EConvertError(QStringLiteral("%1: o segmento %2 não tem nas posições %3-%4 %5 que o leiaute %6 põe ali")
                                .arg(erro.Message, QString(s.Segmento))
                                .arg(de->Start)
                                .arg(ate->End())
                                .arg(QString::fromUtf8(oQue), QString::fromLatin1(d.Nome)));
    }
}

const FieldDef *Ultimo(const TValorRetorno &v)
{
    return v.Centavos.Definido() ? v.Centavos.Campo : v.Inteiro.Campo;
}

void PreencheLinha(const TDescricaoRetorno &d, const TRegistroTomado &reg, TEstadoLeitura &e,
                   const TDestinoRetorno::TItem &item, const QStringView (&codigos)[5], TLinhaRetorno &r)
{
    const TSegmentoRetorno &s = *reg.Segmento;
    const QStringView l = reg.Texto;
    r.SetNumber(crID, reg.Id);
    r.SetTextView(crFORNECEDOR, s.Fornecedor.Vista(l));
    NoCampo(d, s, "o banco", s.Banco.Campo, s.Banco.Campo, [&] { r.SetNumberText(crBANCO, s.Banco.Vista(l)); });

    bool longa = true;
    switch (s.Conta) {
    case TContaSegmento::Favorecido:
        r.SetTextView(crAGENCIA, s.Agencia.Vista(l));
        if (s.DigitoAgencia.Definido())
            r.SetTextView(crDIGITO_AGENCIA, s.DigitoAgencia.Vista(l));
        NoCampo(d, s, "a conta corrente", s.ContaCorrente.Campo, s.ContaCorrente.Campo,
                [&] { r.SetNumberText(crCONTA_CORRENTE, s.ContaCorrente.Vista(l)); });
        r.SetTextView(crDIGITO_CONTA_CORRENTE, s.DigitoConta.Vista(l));
        break;
    case TContaSegmento::CodigoBarras: {
        const QVariant banco = r.Value(crBANCO);
        longa = !banco.isNull() && banco.toDouble() == s.BancoDaConta;
        if (longa) {
            r.SetTextView(crAGENCIA, s.Agencia.Vista(l));
            NoCampo(d, s, "a conta corrente", s.ContaCorrente.Campo, s.ContaCorrente.Campo,
                    [&] { r.SetNumberText(crCONTA_CORRENTE, s.ContaCorrente.Vista(l)); });
        } else {
            r.Clear(crAGENCIA);
            r.Clear(crCONTA_CORRENTE);
        }
        r.Clear(crDIGITO_AGENCIA);
        r.Clear(crDIGITO_CONTA_CORRENTE);
        break;
    }
    case TContaSegmento::Vazia:
        r.Clear(crAGENCIA);
        if (!s.DigitoAgenciaIntocado)
            r.Clear(crDIGITO_AGENCIA);
        r.Clear(crCONTA_CORRENTE);
        r.Clear(crDIGITO_CONTA_CORRENTE);
        longa = s.CampoTotal == TFormaCampoTotal::Longa;
        break;
    }
    // The key shows the columns as they read back (numbers lose their leading zeros).
    if (longa)
        DefineCampoTotalLongo(r);
    else
        r.SetText(crCAMPO_TOTAL, r.AsString(crBANCO) + u'/' + r.AsString(crFORNECEDOR));

    r.SetTextView(crNUMERO_PAGAMENTO, reg.NumeroPagamento);
    const bool porServico = d.TipoItem == TTipoItemLote::DoServico;
    r.SetTextView(crTIPO, porServico ? QStringView(reg.TipoItem) : QStringView(u"D"));
    // Most segments pay the amount they are worth, from the same field: read once.
    const double documento = NoCampo(d, s, "o valor do documento", s.ValorDocumento.Inteiro.Campo,
                                     Ultimo(s.ValorDocumento), [&] { return s.ValorDocumento.Ler(l); });
    r.SetDouble(crVALOR_DOCUMENTO, documento);
    r.SetDouble(crVALOR_PAGAMENTO,
                s.ValorPagamento.MesmosCampos(s.ValorDocumento)
                    ? documento
                    : NoCampo(d, s, "o valor pago", s.ValorPagamento.Inteiro.Campo, Ultimo(s.ValorPagamento),
                              [&] { return s.ValorPagamento.Ler(l); }));
    if (porServico)
        r.SetNumberText(crTIPO_DOCUMENTO, reg.ServicoLote);
    else
        r.SetNumber(crTIPO_DOCUMENTO, 0);
    r.SetNumberText(crFORMA_PAGAMENTO, reg.FormaPagamento);
    for (int i = 0; i < d.Codigos; ++i)
        r.SetTextView(TColunaRetorno(crIR1 + i), codigos[i]);
    // A transfer item stands for itself: its key is the title's, and it has no payment method.
    r.SetNumberAsText(crNUMERO_TITULO, item.SequencialTituloPagar);
    r.SetNumberAsText(crID_TITULO_PAGAR_MODALIDADE, item.IdTituloPagarModalidade);
    bool zero = false;
    r.SetDate(crDATA_VENCIMENTO, DataRetorno(s.Vencimento.Vista(l), zero));

    // Rating, on the record's payment date.
    const QStringView pagamento = s.Pagamento.Vista(l);
    const bool semData =
        MesmoCodigo(pagamento, QLatin1String("00000000")) || (d.DataEmBrancoSemAvaliacao && pagamento.isEmpty());
    if (!semData) {
        bool ok = false;
        int agendamento = -1; // -1: the reader does not fill the column
        switch (d.Avaliacao) {
        case TAvaliacao::PrimeiroCodigoComAgendamento:
            ok = MesmoCodigo(codigos[0], QLatin1String("00")) || MesmoCodigo(codigos[0], QLatin1String("BD"));
            agendamento = MesmoCodigo(codigos[0], QLatin1String("BD")) ? 1 : 0;
            break;
        case TAvaliacao::PrimeiroCodigo:
            ok = MesmoCodigo(codigos[0], QLatin1String("00")) || MesmoCodigo(codigos[0], QLatin1String("BD"));
            break;
        case TAvaliacao::QualquerCodigo: ok = AlgumCodigo(codigos, QLatin1String("00")); break;
        case TAvaliacao::PrimeiroCodigoDoArquivo:
            if (e.AgendamentoRegistro == 1) {
                ok = MesmoCodigo(codigos[0], QLatin1String("BD"));
                if (!ok)
                    e.AgendamentoRejeitado = true;
            } else {
                ok = MesmoCodigo(codigos[0], QLatin1String("00"));
            }
            break;
        case TAvaliacao::AgendamentoOuPagamento:
            if (e.AgendamentoRegistro == 1) {
                ok = AlgumCodigo(codigos, QLatin1String("BD"));
                if (!ok)
                    e.AgendamentoRejeitado = true;
            } else {
                ok = AlgumCodigo(codigos, QLatin1String("00"));
            }
            break;
        }
        if (ok) {
            r.SetTextView(crSITUACAO, u"OK");
            const QDate data = DataRetorno(pagamento, zero);
            if (!data.isValid())
                NoCampo(d, s, "a data de pagamento", s.Pagamento.Campo, s.Pagamento.Campo, [&] {
                    throw EConvertError(QStringLiteral("'%1' não é uma data válida").arg(DataComoTexto(pagamento)));
                });
            r.SetDate(crDATA_PAGAMENTO, data);
        } else {
            r.SetTextView(crSITUACAO, u"REJEITADO");
            r.Clear(crDATA_PAGAMENTO);
        }
        if (agendamento >= 0)
            r.SetNumber(crAGENDAMENTO, agendamento);
    }
    static const TCampoRetorno bancoArquivo(TabelaDetalhe240(), "banco");
    NoCampo(d, s, "o código do banco", bancoArquivo.Campo, bancoArquivo.Campo,
            [&] { r.SetNumberText(crCODIGO_BANCO, bancoArquivo.Vista(l)); });
}

QStringView Aparado(QStringView t)
{
    return t.trimmed();
}

bool ReferenciaTransferencia(QStringView campo)
{
    const QStringView t = Aparado(campo);
    if (t.size() < 2 || t.at(0) != u'T')
        return false;
    for (qsizetype i = 1; i < t.size(); ++i)
        if (t.at(i) < u'0' || t.at(i) > u'9')
            return false;
    return true;
}

// The item number of a detail as the reader's rule makes it a key: false when it
// gives none. NUMERO_PAGAMENTO as the same rule writes it (into a text used again).
bool ChaveDoItem(TChaveItem regra, QStringView campo, qint64 &chave, QString &numeroPagamento)
{
    // "T" and the item's number is a transfer as the generic remittance names it: never a
    // title item, whatever title item shares that number.
    if (regra != TChaveItem::CampoInteiro && ReferenciaTransferencia(campo)) {
        numeroPagamento = Aparado(campo).toString();
        return false;
    }
    switch (regra) {
    case TChaveItem::Digitos: {
        // The digits kept, then read as ValorSomenteNumeros reads them: leading zeros count
        // for nothing, and past 18 digits the first 18 are the value and the key is refused.
        numeroPagamento.resize(campo.size());
        QChar *d = numeroPagamento.data();
        qsizetype n = 0;
        for (QChar ch : campo) {
            d[n] = ch;
            n += ch >= u'0' && ch <= u'9';
        }
        if (n == 0) {
            numeroPagamento.resize(0);
            return false;
        }
        qsizetype zeros = 0;
        while (zeros < n && d[zeros] == u'0')
            ++zeros;
        const qsizetype significativos = n - zeros;
        qint64 valor = 0;
        for (qsizetype k = zeros; k < zeros + std::min(significativos, qsizetype(18)); ++k)
            valor = valor * 10 + (d[k].unicode() - u'0');
        numeroPagamento.resize(n);
        chave = valor;
        return significativos <= 18;
    }
    case TChaveItem::DigitosOuZero: {
        const bool valida = ValorSomenteNumeros(campo, chave);
        numeroPagamento.setNum(chave);
        return valida;
    }
    case TChaveItem::CampoInteiro:
        numeroPagamento.resize(0);
        numeroPagamento.append(campo);
        return CampoComoNumero(campo, chave);
    }
    return false;
}

} // namespace

TItemConferido ConfereItem(const TConferenciaItem &c, TDestinoRetorno &janela, qint64 chave,
                           const TDestinoRetorno::TValoresConsulta &valores, bool regraTransferencia)
{
    if (!c.Definida())
        return TItemConferido::Nenhum;
    const bool transferencia = janela.Existe(c.SqlTransferencia, chave, valores);
    const bool titulo =
        (transferencia || regraTransferencia) && !c.SqlTitulo.isEmpty() && janela.Existe(c.SqlTitulo, chave, valores);
    if (transferencia && titulo)
        return TItemConferido::Ambos;
    if (transferencia)
        return TItemConferido::Transferencia;
    return titulo ? TItemConferido::Titulo : TItemConferido::Nenhum;
}

namespace {
// What a marked segment carries of its item, as the reader's conference binds it; nothing
// when its bank or amount is no number (the row then fails on its own).
std::optional<TDestinoRetorno::TValoresConsulta> ValoresConferencia(const TRegistroTomado &reg)
{
    const TSegmentoRetorno &s = *reg.Segmento;
    const QStringView l = reg.Texto;
    qint64 banco = 0, valor = 0;
    const TValorRetorno &v = s.ValorPagamento;
    const QString centavos = v.Inteiro.Vista(l).toString() + (v.Centavos.Definido() ? v.Centavos.Texto(l) : QString());
    if (!CampoComoNumero(s.Banco.Vista(l), banco) || !CampoComoNumero(centavos, valor))
        return std::nullopt;
    return TDestinoRetorno::TValoresConsulta{{QStringLiteral("banco"), s.Banco.Texto(l)},
                                             {QStringLiteral("valor"), valor},
                                             {QStringLiteral("servico"), reg.ServicoLote},
                                             {QStringLiteral("forma"), reg.FormaPagamento}};
}
} // namespace

void TDestinoRetorno::LocalizarItens(const QString &sql, const QString &, const std::vector<qint64> &sequenciais,
                                     std::vector<std::optional<TItem>> &itens)
{
    itens.assign(sequenciais.size(), std::nullopt);
    for (size_t i = 0; i < sequenciais.size(); ++i) {
        TItem item;
        if (LocalizarItem(sql, sequenciais[i], item))
            itens[i] = std::move(item);
    }
}

namespace {
// The fields read of the file's lines, looked up once.
struct TCamposDetalhe {
    TCampoRetorno Registro{TabelaDetalhe240(), "registro"};
    TCampoRetorno Segmento{TabelaDetalhe240(), "segmento"};
    TCampoRetorno Movimento{TabelaDetalhe240(), "tipo_movimento"};
    TCampoRetorno Opcional{TabelaDetalhe240(), "registro_opcional"};
    TCampoRetorno Forma{TabelaHeaderLote240(), "forma_lancamento"};
    TCampoRetorno Remessa{TabelaHeaderArquivo240(), "remessa_retorno"};
    TCampoRetorno Ocorrencia[5] = {{TabelaDetalhe240(), "ocorrencia1"},
                                   {TabelaDetalhe240(), "ocorrencia2"},
                                   {TabelaDetalhe240(), "ocorrencia3"},
                                   {TabelaDetalhe240(), "ocorrencia4"},
                                   {TabelaDetalhe240(), "ocorrencia5"}};
    TCampoRetorno Servico{TabelaHeaderLote240(), "servico"};
};

const TCamposDetalhe &CamposDetalhe()
{
    static const TCamposDetalhe campos;
    return campos;
}

// The lote's texts, shared; a record used again mostly shares them already.
void Partilha(QString &de, const QString &lote)
{
    if (de.constData() != lote.constData() || de.size() != lote.size())
        de = lote;
}

// One reading of a file's details into the window, from its first detail line to the
// processing it allows.
class TLeitorDetalhes240 {
public:
    TLeitorDetalhes240(const TDescricaoRetorno &d, const TArquivoRetorno &arquivo, TDestinoRetorno &janela)
        : D(d), Arquivo(arquivo), Janela(janela), Campos(CamposDetalhe()), N(arquivo.QuantidadeLinhas())
    {}

    void Ler()
    {
        I = PrimeiraLinhaDeDetalhe();
        if (D.Legenda == TLegenda::DoHeader)
            LegendaDoHeader();
        // The details are taken up in groups whose items are looked up together; which
        // details are taken up and their numbers K never depend on what a look-up finds.
        Janela.PreverLinhas(N);
        Grupo.reserve(ItensPorConsulta);
        Chaves.reserve(ItensPorConsulta);
        for (;;) {
            const size_t tomados = TomarGrupo();
            if (tomados == 0)
                break;
            Janela.LocalizarItens(D.SqlLocaliza, D.SqlLocalizaLote, Chaves, Itens);
            MostrarGrupo(tomados);
        }
        Janela.PrimeiraLinha();
        HabilitarProcessa();
    }

private:
    // Where the details start; a remittance given as a return is refused before any row.
    int PrimeiraLinhaDeDetalhe()
    {
        if (D.PrimeiraLinha == TPrimeiraLinha::Classificada)
            return 0;
        if (D.PrimeiraLinha == TPrimeiraLinha::GuardaRemessa && N > 0 &&
            Campos.Remessa.Cortar(Arquivo.Linha(0)) == u"1") {
            Janela.Aviso(AvisoArquivoRemessa);
            Abort();
        }
        return 1;
    }

    // The header says what kind of file this is; a kind that is no number ends the run
    // before any row.
    void LegendaDoHeader()
    {
        int tipo = 0;
        try {
            tipo = InteiroRetorno(D.TipoArquivo.Vista(N > 0 ? Arquivo.Linha(0) : QStringView()));
        } catch (const EConvertError &erro) {
            throw EConvertError(QStringLiteral("%1 (linha 1 do arquivo de retorno)").arg(erro.Message));
        }
        E.AgendamentoRegistro = tipo == 1 ? 1 : 0;
        Janela.DefinirAgendamento(E.AgendamentoRegistro);
        Janela.DefinirLegenda(tipo == 1 ? LegendaConsistencia : LegendaPagamentos);
    }

    // The next details, up to a look-up's worth, with the keys of their title items. The
    // group's records are used again from group to group, their line texts too.
    size_t TomarGrupo()
    {
        size_t tomados = 0;
        Chaves.clear();
        for (; I < N && E.Registros < qint64(N) - 2 && tomados < size_t(ItensPorConsulta); ++I) {
            const QStringView l = Arquivo.Linha(I);
            const QStringView tipo = Campos.Registro.Vista(l);
            if (MesmoCodigo(tipo, QLatin1String("1"))) {
                TomarLote(l);
                continue;
            }
            if (!MesmoCodigo(tipo, QLatin1String("3")))
                continue;
            const TSegmentoRetorno *s = D.Segmento(Campos.Segmento.Vista(l));
            if (!s || J52Ignorado(*s, l))
                continue;
            if (tomados == Grupo.size())
                Grupo.emplace_back();
            Tomar(Grupo[tomados++], *s, l);
        }
        return tomados;
    }

    void TomarLote(QStringView l)
    {
        E.FormaPagamento = Campos.Forma.Texto(l);
        E.ServicoLote = Campos.Servico.Texto(l);
        E.TipoItem = E.ServicoLote == u"50" ? QStringLiteral("T") : QStringLiteral("D");
    }

    bool J52Ignorado(const TSegmentoRetorno &s, QStringView l) const
    {
        return s.Segmento == u'J' && MesmoCodigo(Campos.Opcional.Vista(l), QLatin1String("52")) &&
            (D.J52 == TRegistroJ52::Qualquer ||
             (D.J52 == TRegistroJ52::BrancoEm15 && Campos.Movimento.Vista(l).isEmpty()));
    }

    void Tomar(TRegistroTomado &reg, const TSegmentoRetorno &s, QStringView l)
    {
        reg.Linha = I;
        reg.Segmento = &s;
        reg.Texto.resize(l.size());
        std::copy(l.begin(), l.end(), reg.Texto.begin());
        Partilha(reg.FormaPagamento, E.FormaPagamento);
        Partilha(reg.ServicoLote, E.ServicoLote);
        Partilha(reg.TipoItem, E.TipoItem);
        reg.Id = ++E.Registros;
        qint64 chave = 0;
        reg.ChaveValida = ChaveDoItem(D.Chave, s.Item.Vista(l), chave, reg.NumeroPagamento);
        reg.Chave = chave;
        // Transfer items are looked up one by one below, the title items together.
        if (reg.ChaveValida && !Transferencia(D, reg))
            Chaves.push_back(chave);
    }

    // The group's rows, once its title items are known.
    void MostrarGrupo(size_t tomados)
    {
        size_t proximaChave = 0;
        for (size_t r = 0; r < tomados; ++r) {
            TRegistroTomado &reg = Grupo[r];
            const QStringView l = reg.Texto;
            QStringView codigos[5]; // views of reg.Texto
            for (int c = 0; c < 5; ++c)
                codigos[c] = Campos.Ocorrencia[c].Vista(l);
            LegendaDoRegistro(codigos);
            if (!reg.ChaveValida)
                continue;
            // The lote's rule; its title items were looked up with the group.
            const bool doLote = Transferencia(D, reg);
            const size_t k = doLote ? 0 : proximaChave++;
            TDestinoRetorno::TItem proprio; // the item found on its own
            if (const TDestinoRetorno::TItem *item = ItemDoRegistro(reg, doLote, k, proprio))
                MostrarLinha(reg, *item, codigos);
        }
    }

    void LegendaDoRegistro(const QStringView (&codigos)[5])
    {
        if (D.Legenda != TLegenda::PorRegistro && D.Legenda != TLegenda::SoPagamento)
            return;
        if (AlgumCodigo(codigos, QLatin1String("00"))) {
            E.AgendamentoRegistro = 0;
            E.PagamentoVisto = true;
            Janela.DefinirAgendamento(0);
            Janela.DefinirLegenda(LegendaPagamentos);
        } else if (D.Legenda == TLegenda::PorRegistro) {
            E.AgendamentoRegistro = 1;
            Janela.DefinirAgendamento(1);
            Janela.DefinirLegenda(LegendaAgendamento);
        }
    }

    // Whether the item is taken as a transfer, as the conference says where the segment
    // has one; false when the number is both a transfer and a title, shown as neither.
    bool Conferir(const TRegistroTomado &reg, bool doLote, bool &transferencia)
    {
        transferencia = doLote;
        if (!reg.Segmento->Conferido || !D.Conferencia.Definida())
            return true;
        if (const auto valores = ValoresConferencia(reg)) {
            switch (ConfereItem(D.Conferencia, Janela, reg.Chave, *valores, doLote)) {
            case TItemConferido::Ambos: return false;
            case TItemConferido::Transferencia: transferencia = true; break;
            case TItemConferido::Titulo: transferencia = false; break;
            case TItemConferido::Nenhum: break;
            }
        }
        return true;
    }

    // The item the record pays, or none to show: k is its place among the group's title
    // items, proprio holds an item looked up on its own.
    const TDestinoRetorno::TItem *ItemDoRegistro(TRegistroTomado &reg, bool doLote, size_t k,
                                                 TDestinoRetorno::TItem &proprio)
    {
        bool transferencia = false;
        if (!Conferir(reg, doLote, transferencia))
            return nullptr;
        if (transferencia) {
            if (!Janela.LocalizarTransferencia(D.SqlTransferencia, reg.Chave))
                return nullptr;
            proprio = {QVariant(reg.Chave), QVariant(qint64(0))};
            reg.TipoItem = QStringLiteral("T");
            return &proprio;
        }
        if (doLote) {
            // A title item sent in a lote of transfers.
            if (!Janela.LocalizarItem(D.SqlLocaliza, reg.Chave, proprio))
                return nullptr;
            reg.TipoItem = QStringLiteral("D");
            return &proprio;
        }
        // A destination that answers fewer numbers than asked found the rest nothing.
        if (k >= Itens.size() || !Itens[k])
            return nullptr;
        return &*Itens[k];
    }

    void MostrarLinha(const TRegistroTomado &reg, const TDestinoRetorno::TItem &item, const QStringView (&codigos)[5])
    {
        Linha.Limpar();
        try {
            PreencheLinha(D, reg, E, item, codigos, Linha);
        } catch (const EConvertError &erro) {
            throw EConvertError(
                QStringLiteral("%1 (linha %2 do arquivo de retorno)").arg(erro.Message).arg(reg.Linha + 1));
        }
        Janela.AdicionarLinha(Linha);
    }

    void HabilitarProcessa()
    {
        switch (D.Legenda) {
        case TLegenda::AntesDosDetalhes: Janela.HabilitarProcessa(true); break;
        case TLegenda::PorRegistro:
            Janela.DefinirAgendamento(E.PagamentoVisto ? 0 : 1);
            Janela.HabilitarProcessa(E.PagamentoVisto || E.AgendamentoRejeitado);
            break;
        case TLegenda::SoPagamento:
            // A file without any payment code is not offered for processing: its rows
            // could only be rejections.
            Janela.DefinirAgendamento(E.PagamentoVisto ? 0 : 1);
            Janela.HabilitarProcessa(E.PagamentoVisto);
            break;
        case TLegenda::DoHeader:
            // A consistency file is processed only when the bank refused something in it.
            Janela.HabilitarProcessa(E.AgendamentoRegistro != 1 || E.AgendamentoRejeitado);
            break;
        }
    }

    const TDescricaoRetorno &D;
    const TArquivoRetorno &Arquivo;
    TDestinoRetorno &Janela;
    const TCamposDetalhe &Campos;
    const int N;
    int I = 0; // the next line to take up
    TEstadoLeitura E;
    std::vector<TRegistroTomado> Grupo;
    std::vector<qint64> Chaves;
    std::vector<std::optional<TDestinoRetorno::TItem>> Itens;
    TLinhaRetorno Linha; // used again from row to row
};
} // namespace

void LerDetalhesCNAB240(const TDescricaoRetorno &d, const TArquivoRetorno &arquivo, TDestinoRetorno &janela)
{
    TLeitorDetalhes240(d, arquivo, janela).Ler();
}

void ProcessarRetornoCNAB240Descrito(const TDescricaoRetorno &d, TDestinoRetorno &janela)
{
    // Readers that decide record by record start from a scheduling confirmation.
    if (d.Legenda == TLegenda::PorRegistro || d.Legenda == TLegenda::SoPagamento)
        janela.DefinirAgendamento(1);
    const QString caminho = janela.CaminhoArquivo();
    janela.LimparRetorno();
    const TArquivoRetorno arquivo = AbreRetorno(d.Cabecalho, caminho, janela);
    janela.Repintar();
    if (d.Legenda == TLegenda::AntesDosDetalhes) {
        janela.DefinirAgendamento(0);
        janela.DefinirLegenda(LegendaPagamentos);
    }
    LerDetalhesCNAB240(d, arquivo, janela);
}

QString SqlLocalizaItem(const char *tag)
{
    return QStringLiteral("Select %1 rownum, sequencial_titulo_pagar, id_titulo_pagar_modalidade "
                          "from korva_fin.item_pagamento_eletronico\n"
                          " where sequencial_item_pagamento = :sequencial\n"
                          "   and (retorno is null or retorno <> 'O')")
        .arg(QString::fromLatin1(tag));
}

QString SqlLocalizaTransferencia(const char *tag, const char *colunas)
{
    return QStringLiteral("Select %1 %2 from korva_fin.item_pagamento_transferencia \n"
                          " where id_item_pagamento_transf = :sequencial \n"
                          "   and (retorno <> 'O' or retorno is null) ")
        .arg(QString::fromLatin1(tag), QString::fromLatin1(colunas));
}

QString SqlLocalizaItens(const char *tag)
{
    QStringList binds;
    for (int i = 1; i <= ItensPorConsulta; ++i)
        binds << QStringLiteral(":sequencial%1").arg(i);
    return QStringLiteral("Select %1 sequencial_item_pagamento, sequencial_titulo_pagar, "
                          "id_titulo_pagar_modalidade from korva_fin.item_pagamento_eletronico\n"
                          " where sequencial_item_pagamento in (%2)\n"
                          "   and (retorno is null or retorno <> 'O')")
        .arg(QString::fromLatin1(tag), binds.join(QStringLiteral(", ")));
}
