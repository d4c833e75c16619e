#include "returns/retornolayoutbanco.h"
#include "platform/exceptions.h"
#include <algorithm>
#include <optional>

bool TCondicaoRegistro::Vale(QStringView linha) const
{
    if (Valores.isEmpty())
        return true;
    const QStringView v = Campo.Vista(linha);
    return std::any_of(Valores.begin(), Valores.end(), [&](const QString &x) { return v == x; });
}

namespace {

bool Valem(const std::vector<TCondicaoRegistro> &condicoes, QStringView linha)
{
    return std::all_of(condicoes.begin(), condicoes.end(), [&](const TCondicaoRegistro &c) { return c.Vale(linha); });
}

const TRegistroRetorno *RegistroDe(const TDescricaoLayoutBanco &d, QStringView linha)
{
    for (const TRegistroRetorno &r : d.Registros)
        if (Valem(r.Quando, linha))
            return &r;
    return nullptr;
}

const TRegraConsulta *RegraDe(const TRegistroRetorno &r, QStringView linha)
{
    for (const TRegraConsulta &c : r.Consultas)
        if (Valem(c.Quando, linha))
            return &c;
    return nullptr;
}

// A date field in the record's order: null for all zeros, an invalid date for a text
// that is none.
QDate DataCampo(QStringView t, TOrdemData ordem, bool &zero)
{
    const int tamanho = ordem == TOrdemData::AnoMesDia4 ? 8 : 6;
    zero = t.size() == tamanho && std::all_of(t.begin(), t.end(), [](QChar c) { return c == u'0'; });
    if (zero || t.size() != tamanho || !std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return {};
    auto numero = [&](qsizetype de, qsizetype n) {
        int v = 0;
        for (qsizetype k = de; k < de + n; ++k)
            v = v * 10 + (t[k].unicode() - u'0');
        return v;
    };
    switch (ordem) {
    case TOrdemData::AnoMesDia4: return QDate(numero(0, 4), numero(4, 2), numero(6, 2));
    // Two-digit years are of this century, as the banks' files are.
    case TOrdemData::DiaMesAno2: return QDate(2000 + numero(4, 2), numero(2, 2), numero(0, 2));
    case TOrdemData::AnoMesDia2: return QDate(2000 + numero(0, 2), numero(2, 2), numero(4, 2));
    }
    return {};
}

// How the platform would have been given the date field, for the message of one that is none.
QString DataComoTexto(QStringView t, TOrdemData ordem)
{
    QStringView dia, mes, ano;
    switch (ordem) {
    case TOrdemData::AnoMesDia4:
        ano = t.mid(0, 4);
        mes = t.mid(4, 2);
        dia = t.mid(6, 2);
        break;
    case TOrdemData::DiaMesAno2:
        dia = t.mid(0, 2);
        mes = t.mid(2, 2);
        ano = t.mid(4, 2);
        break;
    case TOrdemData::AnoMesDia2:
        ano = t.mid(0, 2);
        mes = t.mid(2, 2);
        dia = t.mid(4, 2);
        break;
    }
    const QString anoCompleto =
        ordem == TOrdemData::AnoMesDia4 ? ano.toString() : QStringLiteral("20") + ano.toString();
    return dia.toString() + u'/' + mes.toString() + u'/' + anoCompleto;
}

struct TEstado {
    qint64 Registros = 0; // K
    int Agendamento = 0;  // the header's flag
    bool AgendamentoRejeitado = false;
};

// A record taken up, held until its group's items are known.
struct TTomado {
    int Linha = 0;
    const TRegistroRetorno *Registro = nullptr;
    TConsultaRegistro Consulta = TConsultaRegistro::Nenhuma;
    QString Texto;
    qint64 Id = 0;
    bool ChaveValida = false;
    qint64 Chave = 0;
    QString ChaveTexto;
};

// What the look-up found for a record.
struct TAchado {
    QVariant Titulo, Modalidade;
    bool Modalidade0 = false; // a transfer: no payment method
    std::optional<QString> NumeroPagamento;
};

void PreencheLinha(const TDescricaoLayoutBanco &d, const TTomado &t, const TAchado &a, TEstado &e, TLinhaRetorno &r)
{
    const TRegistroRetorno &reg = *t.Registro;
    const QStringView l = t.Texto;
    r.SetNumber(crID, t.Id);
    for (const TColunaRegistro &c : reg.Colunas) {
        if (c.Campo.Definido())
            r.SetTextView(c.Coluna, c.Campo.Vista(l));
        else if (c.Constante)
            r.SetText(c.Coluna, QString::fromLatin1(c.Constante));
        else
            r.Clear(c.Coluna);
    }

    const QString banco = reg.CampoTotal == TCampoTotalRegistro::Longa ? QString() : r.AsString(crBANCO);
    switch (reg.CampoTotal) {
    case TCampoTotalRegistro::Longa: DefineCampoTotalLongo(r); break;
    case TCampoTotalRegistro::Curta: r.SetText(crCAMPO_TOTAL, banco + u'/' + r.AsString(crFORNECEDOR)); break;
    case TCampoTotalRegistro::BancoAgenciaContaNome:
        r.SetText(crCAMPO_TOTAL,
                  banco + u'/' + r.AsString(crAGENCIA) + u'/' + r.AsString(crCONTA_CORRENTE) + u'-' +
                      r.AsString(crDIGITO_CONTA_CORRENTE) + u'/' + r.AsString(crFORNECEDOR));
        break;
    case TCampoTotalRegistro::BancoAgenciaConta:
        r.SetText(crCAMPO_TOTAL, banco + u'/' + r.AsString(crAGENCIA) + u'/' + r.AsString(crCONTA_CORRENTE));
        break;
    case TCampoTotalRegistro::Tributo: {
        const QStringView tributo = reg.Tributo.Vista(l);
        if (tributo == u"1")
            r.SetText(crCAMPO_TOTAL, banco + QStringLiteral("/DARF/") + r.AsString(crFORNECEDOR));
        else if (tributo == u"2")
            r.SetText(crCAMPO_TOTAL, banco + QStringLiteral("/GPS/") + r.AsString(crFORNECEDOR));
        break;
    }
    case TCampoTotalRegistro::Nenhum: break;
    }

    // NUMERO_PAGAMENTO and TIPO.
    if (a.NumeroPagamento)
        r.SetText(crNUMERO_PAGAMENTO, *a.NumeroPagamento);
    else if (d.NumeroPagamento.Definido()) {
        qint64 numero = 0;
        if (!CampoComoNumero(d.NumeroPagamento.Vista(l), numero))
            numero = 0;
        r.SetNumberAsText(crNUMERO_PAGAMENTO, QVariant(numero));
    } else {
        r.SetTextView(crNUMERO_PAGAMENTO, t.ChaveTexto);
    }
    const QStringView tipoItem = d.TipoItem.Definido() ? d.TipoItem.Vista(l) : QStringView();
    switch (d.Tipo) {
    case TTipoRegistro::Titulo: r.SetTextView(crTIPO, a.Modalidade0 ? QStringView(u"T") : QStringView(u"D")); break;
    case TTipoRegistro::DoItem:
        r.SetTextView(crTIPO, tipoItem == u"D" || tipoItem == u"T" ? tipoItem : QStringView(u"X"));
        break;
    case TTipoRegistro::DoAchado:
        r.SetTextView(crTIPO, a.Modalidade0 || a.Modalidade.isNull() ? QStringView(u"X") : tipoItem);
        break;
    }

    auto valor = [&](const TValorRetorno &v) {
        if (!v.Inteiro.Definido())
            return 0.0;
        if (!d.ValoresTolerantes)
            return v.Ler(l);
        try {
            return v.Inteiro.Vista(l).isEmpty() ? 0.0 : v.Ler(l);
        } catch (const EConvertError &) {
            return 0.0;
        }
    };
    r.SetDouble(crVALOR_DOCUMENTO, valor(reg.ValorDocumento));
    r.SetDouble(crVALOR_PAGAMENTO, valor(reg.ValorPagamento));
    if (reg.Processar.Definido())
        r.SetNumber(crPROCESSAR, reg.ProcessarSe.contains(reg.Processar.Vista(l)) ? 1 : 0);

    // Occurrence codes.
    // Views of the record's text or of literals.
    QStringView codigos[5];
    bool avaliavel = true;
    switch (reg.Codigos) {
    case TCodigosRegistro::Campos:
        for (int i = 0; i < 5; ++i)
            codigos[i] = reg.Ocorrencias[i].Vista(l);
        break;
    case TCodigosRegistro::Vazios: break;
    case TCodigosRegistro::CodigoRetorno: {
        const QStringView retorno = d.CodigoRetorno.Vista(l);
        if (d.CodigosConfirmacao.contains(retorno)) {
            for (QStringView &c : codigos)
                c = u"00";
        } else if (d.CodigosRecusa.contains(retorno)) {
            // Codes the record does not give stay empty: a refusal is never read as "00".
            codigos[0] = retorno;
            codigos[1] = d.SegundoCodigo.Vista(l);
            const QStringView outros = d.OutrosCodigos.Vista(l);
            if (!outros.isEmpty())
                codigos[2] = outros.mid(0, 3).trimmed();
            if (outros.size() > 5)
                codigos[3] = outros.mid(3, 3).trimmed();
            if (outros.size() > 8)
                codigos[4] = outros.mid(6, 3).trimmed();
        } else {
            // A code of no known meaning is shown as it came and left for the user.
            codigos[0] = retorno;
            avaliavel = false;
        }
        break;
    }
    }
    for (int i = 0; i < 5; ++i)
        r.SetTextView(TColunaRetorno(crIR1 + i), codigos[i]);

    if (!r.Touched(crNUMERO_TITULO))
        r.SetNumberAsText(crNUMERO_TITULO, a.Titulo);
    if (a.Modalidade0)
        r.SetNumber(crID_TITULO_PAGAR_MODALIDADE, 0);
    else
        r.SetNumberAsText(crID_TITULO_PAGAR_MODALIDADE, a.Modalidade);

    bool zero = false;
    if (reg.Vencimento.Definido())
        r.SetDate(crDATA_VENCIMENTO, DataCampo(reg.Vencimento.Vista(l), reg.Datas, zero));

    // Rating, on the record's payment date.
    if (avaliavel && reg.Pagamento.Definido()) {
        const QStringView pagamento = reg.Pagamento.Vista(l);
        const QDate data = DataCampo(pagamento, reg.Datas, zero);
        if (!zero) {
            std::optional<bool> ok;
            switch (d.Avaliacao) {
            case TAvaliacaoRegistro::SemCodigo:
                if (!codigos[0].isEmpty())
                    ok = false;
                else if (r.Value(crPROCESSAR).toLongLong() == 1)
                    ok = true;
                break;
            case TAvaliacaoRegistro::Pagfor:
                if (e.Agendamento != 1 || AlgumCodigo(codigos, QLatin1String("HF"))) {
                    ok = AlgumCodigo(codigos, QLatin1String("BW")) || AlgumCodigo(codigos, QLatin1String("HF"));
                } else {
                    ok = AlgumCodigo(codigos, QLatin1String("BD")) || AlgumCodigo(codigos, QLatin1String("HA"));
                    if (!*ok)
                        e.AgendamentoRejeitado = true;
                }
                break;
            case TAvaliacaoRegistro::CodigoZero: ok = AlgumCodigo(codigos, QLatin1String("00")); break;
            }
            if (ok && *ok) {
                if (!data.isValid())
                    throw EConvertError(
                        QStringLiteral("'%1' não é uma data válida").arg(DataComoTexto(pagamento, reg.Datas)));
                r.SetTextView(crSITUACAO, u"OK");
                r.SetDate(crDATA_PAGAMENTO, data);
            } else if (ok) {
                r.SetTextView(crSITUACAO, u"REJEITADO");
                r.Clear(crDATA_PAGAMENTO);
            }
        }
    }
    if (d.CodigoBanco)
        r.SetNumber(crCODIGO_BANCO, d.CodigoBanco);
}

// Whose item the record is, by the data it carries of it.
TItemConferido Conferido(const TDescricaoLayoutBanco &d, const TTomado &t, TDestinoRetorno &janela)
{
    const TConferenciaRegistro &c = t.Registro->Conferencia;
    if (!c.Valor.Definido() || !d.Conferencia.Definida())
        return TItemConferido::Nenhum;
    const QStringView l = t.Texto;
    qint64 valor = 0;
    if (!CampoComoNumero(c.Valor.Vista(l), valor))
        return TItemConferido::Nenhum;
    return ConfereItem(d.Conferencia, janela, t.Chave,
                       {{QStringLiteral("banco"), c.Banco.Texto(l)},
                        {QStringLiteral("agencia"), c.Agencia.Texto(l)},
                        {QStringLiteral("conta"), c.Conta.Texto(l)},
                        {QStringLiteral("valor"), valor}},
                       false);
}

} // namespace

void LerDetalhesLayoutBanco(const TDescricaoLayoutBanco &d, const TArquivoRetorno &arquivo, TDestinoRetorno &janela)
{
    const int n = arquivo.QuantidadeLinhas();
    TEstado e;
    {
        // The header: a remittance is refused, and it may say what the file confirms.
        const QStringView cabecalho = n > 0 ? arquivo.Linha(0) : QStringView();
        if (d.Remessa.Campo.Definido() && !d.Remessa.Valores.isEmpty() && n > 0 && d.Remessa.Vale(cabecalho)) {
            janela.Aviso(AvisoArquivoRemessa);
            Abort();
        }
        if (d.AgendamentoArquivo.Definido()) {
            int agendamento = 0;
            try {
                agendamento = InteiroRetorno(d.AgendamentoArquivo.Vista(cabecalho));
            } catch (const EConvertError &erro) {
                throw EConvertError(QStringLiteral("%1 (linha 1 do arquivo de retorno)").arg(erro.Message));
            }
            // The host knows two kinds of file: 1 schedulings, 0 payments.
            e.Agendamento = agendamento == 1 ? 1 : 0;
            janela.DefinirAgendamento(e.Agendamento);
            janela.DefinirLegenda(e.Agendamento == 1 ? LegendaAgendamento : LegendaPagamentos);
        }
    }

    janela.PreverLinhas(n);
    std::vector<TTomado> grupo;
    std::vector<qint64> chaves;
    std::vector<std::optional<TDestinoRetorno::TItem>> itens;
    grupo.reserve(ItensPorConsulta);
    chaves.reserve(ItensPorConsulta);
    TLinhaRetorno linha; // used again from record to record, every column untouched each time
    int i = 1;
    for (;;) {
        size_t tomados = 0;
        chaves.clear();
        for (; i < n && (d.AteOFim || e.Registros < qint64(n) - 2) && tomados < size_t(ItensPorConsulta); ++i) {
            const QStringView l = arquivo.Linha(i);
            const TRegistroRetorno *reg = RegistroDe(d, l);
            if (!reg)
                continue;
            if (tomados == grupo.size())
                grupo.emplace_back();
            TTomado &t = grupo[tomados++];
            t.Linha = i;
            t.Registro = reg;
            t.Texto.resize(l.size());
            std::copy(l.begin(), l.end(), t.Texto.begin());
            t.Id = ++e.Registros;
            const TRegraConsulta *regra = RegraDe(*reg, l);
            t.Consulta = regra ? regra->Consulta : TConsultaRegistro::Nenhuma;
            t.ChaveTexto = regra && regra->Chave.Definido() ? regra->Chave.Texto(l) : QString();
            t.Chave = 0;
            switch (t.Consulta) {
            case TConsultaRegistro::Titulo:
            case TConsultaRegistro::Transferencia:
                t.ChaveValida = CampoComoNumero(t.ChaveTexto, t.Chave) && !(d.ChaveZeroSemConsulta && t.Chave == 0);
                break;
            case TConsultaRegistro::Rastreamento: t.ChaveValida = !t.ChaveTexto.isEmpty(); break;
            case TConsultaRegistro::Nenhuma: t.ChaveValida = false; break;
            }
            if (t.ChaveValida && t.Consulta == TConsultaRegistro::Titulo)
                chaves.push_back(t.Chave);
        }
        if (tomados == 0)
            break;
        janela.LocalizarItens(d.SqlLocaliza, d.SqlLocalizaLote, chaves, itens);

        size_t proximaChave = 0;
        for (size_t k = 0; k < tomados; ++k) {
            const TTomado &t = grupo[k];
            if (!t.ChaveValida)
                continue;
            // Every record finds its own item or none: nothing carries over from the record before.
            TAchado a;
            switch (t.Consulta) {
            case TConsultaRegistro::Titulo: {
                const size_t c = proximaChave++;
                const TItemConferido conferido = Conferido(d, t, janela);
                if (conferido == TItemConferido::Ambos)
                    continue;
                if (conferido == TItemConferido::Transferencia) {
                    // A settled transfer's record is no title item's either.
                    if (!janela.LocalizarTransferencia(d.SqlTransferencia, t.Chave))
                        continue;
                    a.Titulo = t.Chave;
                    a.Modalidade0 = true;
                    break;
                }
                if (c >= itens.size() || !itens[c])
                    continue;
                a.Titulo = itens[c]->SequencialTituloPagar;
                a.Modalidade = itens[c]->IdTituloPagarModalidade;
                break;
            }
            case TConsultaRegistro::Transferencia:
                if (!janela.LocalizarTransferencia(d.SqlTransferencia, t.Chave))
                    continue;
                a.Titulo = t.Chave;
                a.Modalidade0 = true;
                break;
            case TConsultaRegistro::Rastreamento: {
                TDestinoRetorno::TRastreado r;
                if (!janela.LocalizarRastreamento(d.SqlRastreamento, d.SqlLocaliza, t.ChaveTexto, r))
                    continue;
                a.Modalidade = r.IdTituloPagarModalidade;
                a.NumeroPagamento = r.SequencialItem.isNull() ? QStringLiteral("0") : NumeroComoTexto(r.SequencialItem);
                break;
            }
            case TConsultaRegistro::Nenhuma: continue;
            }
            linha.Limpar();
            try {
                PreencheLinha(d, t, a, e, linha);
            } catch (const EConvertError &erro) {
                throw EConvertError(
                    QStringLiteral("%1 (linha %2 do arquivo de retorno)").arg(erro.Message).arg(t.Linha + 1));
            }
            janela.AdicionarLinha(linha);
        }
    }

    janela.PrimeiraLinha();
    switch (d.Processa) {
    case TProcessaRegistro::Sempre: janela.HabilitarProcessa(true); break;
    case TProcessaRegistro::SalvoAgendamentoAceito:
        janela.HabilitarProcessa(e.Agendamento != 1 || e.AgendamentoRejeitado);
        break;
    case TProcessaRegistro::SalvoAgendamentoJanela: janela.HabilitarProcessa(janela.AgendamentoAtual() != 1); break;
    }
}

QString SqlLocalizaModalidadeItem(const char *tag)
{
    return QStringLiteral("Select %1 rownum, id_titulo_pagar_modalidade from korva_fin.item_pagamento_eletronico\n"
                          " where sequencial_item_pagamento = :sequencial\n"
                          "   and (retorno is null or retorno <> 'O')")
        .arg(QString::fromLatin1(tag));
}

void ProcessarRetornoLayoutBanco(const TDescricaoLayoutBanco &d, TDestinoRetorno &janela)
{
    const QString caminho = janela.CaminhoArquivo();
    janela.LimparRetorno();
    const TArquivoRetorno arquivo = AbreRetorno(d.Cabecalho, caminho, janela);
    janela.Repintar();
    LerDetalhesLayoutBanco(d, arquivo, janela);
}
