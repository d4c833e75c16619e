#include "payfiles/remessa_problemas.h"
#include "platform/files/etapas.h"
#include "payfiles/remessa_arquivo.h"
#include "core/centavos.h"
#include "core/u_funcoes_bd.h"
#include "korvafin/host_pagamento.h"
#include "payfiles/remessa_execucao.h"
#include "platform/data/tfield.h"
#include "platform/data/tquery.h"
#include <QHash>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

ProblemasLinha::ProblemasLinha(const RowSource &row)
    : Sequencial(row.Number("SEQUENCIAL_TITULO_PAGAR")), Fornecedor(row.Number("CODIGO_FORNECEDOR"))
{}

void ChecaTituloLiquidado(ProblemasLinha &p, const RowSource &row, const ConsultasChecagem &q, TChaveLiquidado chave)
{
    double fornecedor = 0;
    const double titulo = row.Number("SEQUENCIAL_TITULO_PAGAR");
    if (!q.TituloLiquidado(titulo, fornecedor))
        return;
    if (chave == TChaveLiquidado::DaLinha)
        p << QStringLiteral("Título já está liquidado!");
    else
        p.Lista.append({QStringLiteral("Título já está liquidado!"), titulo, fornecedor});
}

void ChecaTituloEInscricao(ProblemasLinha &p, const RowSource &row, const ConsultasChecagem &q, TChaveLiquidado chave)
{
    ChecaTituloLiquidado(p, row, q, chave);
    if (!q.ValidarCnpjCpf())
        return;
    // The supplier's type tells which number it is (read once for each supplier).
    const bool fisica = q.TipoPessoaFornecedor(row.Number("CODIGO_FORNECEDOR")) == QLatin1String("F");
    const QString cgc = row.Text("CGC_FORNECEDOR");
    if (!fisica && !q.CnpjValido(cgc))
        p << QStringLiteral("CNPJ ") + cgc + QStringLiteral(" está inválido!");
    if (fisica && !q.CpfValido(cgc))
        p << QStringLiteral("CPF ") + cgc + QStringLiteral(" está inválido!");
}

namespace {
// The most titles one look-up of settled titles covers.
constexpr qsizetype kTitulosPorConsulta = 512;

// Whole keys only, each exactly a double: a range compares them as numbers.
bool ChaveInteira(double seq)
{
    return seq == std::floor(seq) && std::abs(seq) < 9.0e15;
}

// The settled titles of the batch, a range of close title keys at a time: a query per row
// cost more than the row's file work. A range reads the settled titles between its ends,
// and is used only where the batch holds at least half the keys in it, so that it reads
// few titles of other batches. A title outside every range is looked up alone, as before.
class TitulosLiquidados {
public:
    TitulosLiquidados(TQuery *arquivo, TQuery *faixa, TQuery *titulo)
        : faixa_(faixa), titulo_(titulo), sequencial_(titulo->ParamByName(QStringLiteral("sequencial"))),
          de_(faixa->ParamByName(QStringLiteral("de"))), ate_(faixa->ParamByName(QStringLiteral("ate")))
    {
        // A key kept as text is read by the rows as they read it: each title alone.
        const TField *f = arquivo ? arquivo->FindField(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")) : nullptr;
        if (!f || f->DataType() == ftString || f->DataType() == ftFixedChar || arquivo->IsEmpty())
            return;
        std::vector<qint64> chaves;
        // The cursor is put back where it was.
        const int antes = arquivo->RecNo();
        for (arquivo->First(); !arquivo->Eof(); arquivo->Next()) {
            const double seq = f->IsNull() ? 0.5 : f->AsFloat();
            if (ChaveInteira(seq))
                chaves.push_back(qint64(seq));
        }
        arquivo->SetRecNo(antes);
        std::sort(chaves.begin(), chaves.end());
        chaves.erase(std::unique(chaves.begin(), chaves.end()), chaves.end());
        for (size_t i = 0; i < chaves.size();) {
            size_t j = i + 1;
            while (j < chaves.size() && qsizetype(j - i) < kTitulosPorConsulta &&
                   chaves[j] - chaves[i] + 1 <= 2 * qint64(j - i + 1))
                ++j;
            if (j - i > 1) {
                const int faixa = int(faixas_.size());
                faixas_.push_back({chaves[i], chaves[j - 1], false});
                for (size_t k = i; k < j; ++k)
                    lidos_.push_back({chaves[k], faixa, false, 0});
            }
            i = j;
        }
    }
    bool operator()(double seq, double &fornecedor)
    {
        Lido *l = Acha(seq);
        if (!l)
            return Sozinho(seq, fornecedor);
        Faixa &faixa = faixas_[size_t(l->Faixa)];
        if (!faixa.Lida)
            Le(faixa);
        if (!l->Liquidado)
            return false;
        fornecedor = l->Fornecedor;
        return true;
    }

private:
    struct Faixa {
        qint64 De, Ate;
        bool Lida;
    };
    struct Lido {
        qint64 Chave;
        int Faixa;
        bool Liquidado;
        double Fornecedor;
    };
    // The title's entry, null when no range holds it.
    Lido *Acha(double seq)
    {
        if (!ChaveInteira(seq))
            return nullptr;
        const qint64 chave = qint64(seq);
        const auto it =
            std::lower_bound(lidos_.begin(), lidos_.end(), chave, [](const Lido &l, qint64 c) { return l.Chave < c; });
        return it != lidos_.end() && it->Chave == chave ? &*it : nullptr;
    }
    bool Sozinho(double seq, double &fornecedor)
    {
        titulo_->Close();
        sequencial_->SetAsFloat(seq);
        titulo_->Open();
        if (titulo_->IsEmpty())
            return false;
        fornecedor = titulo_->FieldByName(QStringLiteral("codigo_fornecedor"))->AsFloat();
        return true;
    }
    void Le(Faixa &faixa)
    {
        faixa_->Close();
        de_->SetAsFloat(double(faixa.De));
        ate_->SetAsFloat(double(faixa.Ate));
        faixa_->Open();
        const TField *seq = faixa_->FieldByName(QStringLiteral("sequencial_titulo_pagar"));
        const TField *forn = faixa_->FieldByName(QStringLiteral("codigo_fornecedor"));
        for (faixa_->First(); !faixa_->Eof(); faixa_->Next()) {
            Lido *l = Acha(seq->AsFloat());
            if (!l || l->Liquidado)
                continue;
            l->Liquidado = true;
            l->Fornecedor = forn->AsFloat();
        }
        faixa.Lida = true;
    }

    TQuery *faixa_, *titulo_;
    TParam *sequencial_, *de_, *ate_;
    std::vector<Faixa> faixas_;
    std::vector<Lido> lidos_; // the titles in a range, by key
};
} // namespace

ConsultasRemessa::ConsultasRemessa(TF_Enviar_Pagamento_Banco_Senha *S, const QString &tag, TQuery *arquivo)
{
    titulo_ = QueryPreparada(
        {QStringLiteral("SELECT %1 sequencial_titulo_pagar, codigo_fornecedor from korva_fin.Titulo_Pagar ").arg(tag),
         QStringLiteral("  where sequencial_titulo_pagar = :sequencial"),
         QStringLiteral("    and data_baixa is not null")});
    faixa_ = QueryPreparada(
        {QStringLiteral("SELECT %1 sequencial_titulo_pagar, codigo_fornecedor from korva_fin.Titulo_Pagar ").arg(tag),
         QStringLiteral("  where sequencial_titulo_pagar between :de and :ate"),
         QStringLiteral("    and data_baixa is not null")});
    fornecedor_ = QueryPreparada({QStringLiteral("select %1 tipo_pessoa from korva_mat.fornecedor").arg(tag),
                                  QStringLiteral(" where codigo_fornecedor = :codigo_fornecedor")});
    TQuery *f = fornecedor_.get();
    // Their statements do not change while the run holds them, nor do their parameters.
    TParam *codigoFornecedor = f->ParamByName(QStringLiteral("codigo_fornecedor"));
    c_.TituloLiquidado = [l = std::make_shared<TitulosLiquidados>(arquivo, faixa_.get(), titulo_.get())](
                             double seq, double &fornecedor) { return (*l)(seq, fornecedor); };
    // A supplier's type is read once a run: a batch pays many titles of one supplier, and
    // nothing a run does changes the supplier.
    c_.TipoPessoaFornecedor = [f, codigoFornecedor, lidos = QHash<double, QString>()](double codigo) mutable {
        const auto it = lidos.constFind(codigo);
        if (it != lidos.constEnd())
            return *it;
        f->Close();
        codigoFornecedor->SetAsFloat(codigo);
        f->Open();
        QString tipo = f->IsEmpty() ? QString() : f->FieldByName(QStringLiteral("tipo_pessoa"))->AsString();
        lidos.insert(codigo, tipo);
        return tipo;
    };
    // Asked for every title row, read at the first: nothing a run does changes the setting,
    // and a query per row cost more than the row's other look-ups. Null or not 1: no check.
    c_.ValidarCnpjCpf = [lido = std::optional<bool>()]() mutable {
        if (!lido) {
            const QVariant v = ValorConfiguracao(QStringLiteral("validar_cnpj_cpf"));
            lido = !v.isNull() && v.toDouble() == 1;
        }
        return *lido;
    };
    c_.CnpjValido = [S](const QString &cgc) {
        S->CheckCGC1->CGC = cgc;
        return S->CheckCGC1->Valid();
    };
    c_.CpfValido = [S](const QString &cpf) {
        S->CheckCPF1->CPF = cpf;
        return S->CheckCPF1->Valid();
    };
}

ConsultasRemessa::~ConsultasRemessa() = default;

void ChecaLinhasRemessa(TF_Enviar_Pagamento_Banco *F, TF_Enviar_Pagamento_Banco_Senha *S,
                        const std::function<QList<Problema>(const RowSource &)> &checks)
{
    const QueryRow row(F->Q_Arquivo);
    for (F->Q_Arquivo->First(); !F->Q_Arquivo->Eof(); F->Q_Arquivo->Next())
        for (const Problema &p : checks(row))
            S->GravaLogRemessa(p.Mensagem, p.SequencialTituloPagar, p.CodigoFornecedor);
}

namespace {
// The amounts of a row that the layouts write, or work theirs out from: a negative one
// would put a sign in a numeric field.
struct ValorDaLinha {
    const char *Coluna;
    const char *Nome;
};
constexpr ValorDaLinha kValoresDaLinha[] = {
    {"VALOR_BRUTO", "Valor Pagamento"},
    {"VALOR_DOCUMENTO", "Valor Documento"},
    {"DESPESAS", "Despesas"},
    {"MULTA", "Multa"},
    {"MORA_DIARIA", "Mora Diária"},
    {"VALOR_MORA", "Valor Mora"},
    {"ABATIMENTO", "Abatimento"},
    {"DESCONTO", "Desconto"},
    {"DESCONTO_DIARIO", "Desconto Diário"},
    {"TAXA_BOLETO", "Taxa Boleto"},
    {"VALOR_OUTRAS_ENTIDADES", "Valor Outras Entidades"},
    {"VALOR_RECEITA_BRUTA_ACUMULADA", "Valor da Receita Bruta Acumulada"},
    {"VALOR_HONORARIO", "Valor Honorário"},
};

// The batch's amounts a row has, for ValoresInvalidos.
std::vector<const ValorDaLinha *> ValoresDoLote(const TQuery *arquivo)
{
    std::vector<const ValorDaLinha *> v;
    for (const ValorDaLinha &c : kValoresDaLinha)
        if (arquivo->FindField(QString::fromLatin1(c.Coluna)))
            v.push_back(&c);
    return v;
}

// An amount that is no number, or more than whole cents hold, stops the run as its
// title's problem, before any record is written with it.
QList<Problema> ValoresInvalidos(const RowSource &row, const std::vector<const ValorDaLinha *> &valores)
{
    ProblemasLinha p(row);
    for (const ValorDaLinha *v : valores) {
        const double valor = row.Number(v->Coluna);
        const QString nome = QString::fromUtf8(v->Nome);
        if (!std::isfinite(valor))
            p << QStringLiteral("O campo \"%1\" não contém um número!").arg(nome);
        else if (!CabeEmCentavos(valor))
            p << QStringLiteral("O campo \"%1\" passa do maior valor aceito!").arg(nome);
        else if (valor < 0)
            p << QStringLiteral("O campo \"%1\" não pode ser negativo!").arg(nome);
    }
    return p.Lista;
}
} // namespace

bool ChecaRemessa(TF_Enviar_Pagamento_Banco *F, TF_Enviar_Pagamento_Banco_Senha *S, const TChecagemRemessa &c,
                  TResultadoRemessa &resultado, const std::function<void()> &aoReabrir)
{
    const QString tag = QString::fromLatin1(c.Tag);
    if (c.LimpaLogAntes)
        NovaQuery({QStringLiteral("DELETE KORVA_FIN.LOG_REMESSA_PAGFOR")})->ExecSQL();
    ReabreArquivoPagamento(F, S);
    if (aoReabrir)
        aoReabrir();
    {
        const ConsultasRemessa consultas(S, tag, F->Q_Arquivo);
        const QueryRow parametro(F->Q_Parametro);
        ConsultasChecagem q = consultas.Consultas();
        q.Parametro = F->Q_Parametro->IsEmpty() ? nullptr : &parametro;
        if (c.ValidarLidoUmaVez) {
            const std::optional<bool> validar = LeValidarCnpjCpf(resultado);
            if (!validar)
                return false;
            q.ValidarCnpjCpf = [v = *validar] { return v; };
        }
        const std::vector<const ValorDaLinha *> valores = ValoresDoLote(F->Q_Arquivo);
        ChecaLinhasRemessa(F, S, [&](const RowSource &r) { return c.Problemas(r, q) + ValoresInvalidos(r, valores); });
    }
    return TestaLogRemessa(QStringLiteral("Select %1 * from korva_fin.log_remessa_pagfor").arg(tag), resultado);
}

void TF_Enviar_Pagamento_Banco_Senha::GravaLogRemessa(const QString &Mensagem, double SequencialTituloPagar,
                                                      double CodigoFornecedor)
{
    // One problem after another: the block is prepared once on the session.
    auto q = QueryPreparada(
        {QStringLiteral("Begin "),
         QStringLiteral(
             "INSERT INTO KORVA_FIN.LOG_REMESSA_PAGFOR(SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, OBSERVACAO) "),
         QStringLiteral(" VALUES (:SEQUENCIAL, :CODIGO, :MENSAGEM); "), QStringLiteral(" COMMIT; "),
         QStringLiteral("End; ")});
    q->ParamByName(QStringLiteral("sequencial"))->SetAsFloat(SequencialTituloPagar);
    q->ParamByName(QStringLiteral("codigo"))->SetAsFloat(CodigoFornecedor);
    q->ParamByName(QStringLiteral("mensagem"))->SetAsString(Mensagem);
    q->ExecSQL();
    q->Close();
}

bool TestaLogRemessa(const QString &sqlLog, TResultadoRemessa &resultado)
{
    auto q = NovaQuery({sqlLog});
    q->Open();
    if (q->IsEmpty())
        return true;
    resultado.RelatorioProblemas = true;
    resultado.Cancela(QStringLiteral("Envio do arquivo cancelado !"), TResultadoRemessa::Tipo::Informacao);
    return false;
}

void GravaRemessaEnviada(TF_Enviar_Pagamento_Banco *F, const QString &tag, const ArquivoGerado &a,
                         TExecucaoRemessa &run, const QString &fim)
{
    const TQuery *pag = F->Q_Pagamento;
    const double conta = pag->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->AsFloat();
    const double seq = pag->FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO"))->AsFloat();
    // What the batch and the account held, should the file not get its name.
    QVariant nomeAntes, situacaoAntes, sequenciaAntes;
    {
        auto q = NovaQuery({QStringLiteral("SELECT %1 SEQUENCIAL_PAGA_ELETRONICO FROM "
                                           "KORVA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO")
                                .arg(tag),
                            QStringLiteral(" WHERE SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL")});
        q->ParamByName(QStringLiteral("SEQUENCIAL"))->SetAsFloat(conta);
        q->Open();
        if (!q->IsEmpty())
            sequenciaAntes = q->FieldByName(QStringLiteral("SEQUENCIAL_PAGA_ELETRONICO"))->Value();
    }
    {
        auto q =
            NovaQuery({QStringLiteral("SELECT %1 NOME_ARQUIVO, SITUACAO FROM KORVA_FIN.PAGAMENTO_ELETRONICO").arg(tag),
                       QStringLiteral(" WHERE SEQUENCIAL_PAGAMENTO = :sequencial_pagamento")});
        q->ParamByName(QStringLiteral("sequencial_pagamento"))->SetAsFloat(seq);
        q->Open();
        nomeAntes = q->FieldByName(QStringLiteral("NOME_ARQUIVO"))->Value();
        situacaoAntes = q->FieldByName(QStringLiteral("SITUACAO"))->Value();
    }
    {
        auto q =
            NovaQuery({QStringLiteral("UPDATE %1 KORVA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO ").arg(tag),
                       QStringLiteral("   SET SEQUENCIAL_PAGA_ELETRONICO = NVL(SEQUENCIAL_PAGA_ELETRONICO,0) + 1 "),
                       QStringLiteral(" WHERE SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL")});
        q->ParamByName(QStringLiteral("SEQUENCIAL"))->SetAsFloat(conta);
        q->ExecSQL();
    }
    {
        auto q = NovaQuery({QStringLiteral("UPDATE %1 KORVA_FIN.PAGAMENTO_ELETRONICO ").arg(tag),
                            QStringLiteral("   SET NOME_ARQUIVO = :nome_arquivo_puro "),
                            QStringLiteral("WHERE SEQUENCIAL_PAGAMENTO = :sequencial_pagamento ")});
        q->ParamByName(QStringLiteral("nome_arquivo_puro"))->SetAsString(a.Nome);
        q->ParamByName(QStringLiteral("sequencial_pagamento"))->SetAsFloat(seq);
        q->ExecSQL();
    }
    {
        auto q = NovaQuery({QStringLiteral("UPDATE %1 KORVA_FIN.PAGAMENTO_ELETRONICO ").arg(tag),
                            QStringLiteral("   SET SITUACAO = 'E' "),
                            QStringLiteral(" WHERE SEQUENCIAL_PAGAMENTO = :sequencial_pagamento")});
        q->ParamByName(QStringLiteral("sequencial_pagamento"))->SetAsFloat(seq);
        q->ExecSQL();
    }
    // Recorded and committed before the file has its name: a file under its name is always
    // a batch recorded, and a run killed in between leaves the file hidden for the next look
    // at the folder to name (AcertaRemessasDeixadas).
    TDatabase *db = Session()->FindDatabase(kDataBase);
    if (!db)
        throw EDatabaseError(QStringLiteral("Banco de dados %1 não encontrado").arg(kDataBase));
    run.ArqRemessa.Oculta();
    db->Commit();
    Etapa("remessa.registrada");
    try {
        run.ArqRemessa.Publica();
    } catch (const EInOutError &) {
        // No file under its name: the batch goes back to what it held, and the file with the run.
        // One back, or what it held before the first remittance (null, as a new account has it).
        auto q = NovaQuery({QStringLiteral("UPDATE %1 KORVA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO ").arg(tag),
                            QStringLiteral("   SET SEQUENCIAL_PAGA_ELETRONICO = DECODE(SEQUENCIAL_PAGA_ELETRONICO, 1, "
                                           ":ANTES, SEQUENCIAL_PAGA_ELETRONICO - 1) "),
                            QStringLiteral(" WHERE SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL")});
        TParam *antes = q->ParamByName(QStringLiteral("ANTES"));
        antes->SetDataType(ftFloat);
        if (!sequenciaAntes.isNull())
            antes->SetAsFloat(sequenciaAntes.toDouble());
        q->ParamByName(QStringLiteral("SEQUENCIAL"))->SetAsFloat(conta);
        q->ExecSQL();
        auto p = NovaQuery({QStringLiteral("UPDATE %1 KORVA_FIN.PAGAMENTO_ELETRONICO ").arg(tag),
                            QStringLiteral("   SET NOME_ARQUIVO = :nome_arquivo, SITUACAO = :situacao "),
                            QStringLiteral(" WHERE SEQUENCIAL_PAGAMENTO = :sequencial_pagamento")});
        TParam *nome = p->ParamByName(QStringLiteral("nome_arquivo"));
        TParam *situacao = p->ParamByName(QStringLiteral("situacao"));
        nome->SetDataType(ftString);
        situacao->SetDataType(ftString);
        if (!nomeAntes.isNull())
            nome->SetAsString(nomeAntes.toString());
        if (!situacaoAntes.isNull())
            situacao->SetAsString(situacaoAntes.toString());
        p->ParamByName(QStringLiteral("sequencial_pagamento"))->SetAsFloat(seq);
        p->ExecSQL();
        db->Commit();
        run.ArqRemessa.Descarta();
        throw;
    }
    Etapa("remessa.publicada");
    // The file as it stands in the folder: a name chosen in small letters was written in capitals.
    run.Resultado.Informa(QStringLiteral("Arquivo ") + run.ArqRemessa.Path() + fim);
}

std::optional<bool> LeValidarCnpjCpf(TResultadoRemessa &resultado)
{
    const QVariant v = ValorConfiguracao(QStringLiteral("validar_cnpj_cpf"));
    bool ok = false;
    const qint64 n = v.isNull() ? 0 : v.toString().trimmed().toLongLong(&ok);
    if (!ok) {
        resultado.Cancela(QStringLiteral("A configuração \"validar_cnpj_cpf\" (KORVA.CONFIG_KORVA) não está "
                                         "preenchida com um número: informe 1 para validar CNPJ/CPF ou 0 para não "
                                         "validar!"),
                          TResultadoRemessa::Tipo::Erro);
        return std::nullopt;
    }
    return n == 1;
}
