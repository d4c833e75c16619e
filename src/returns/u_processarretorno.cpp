#include "returns/u_processarretorno.h"
#include "korvafin/exports.h"
#include "platform/data/dbvalue.h"
#include "platform/data/rowstore.h"
#include "platform/data/sqlconnection.h"
#include "platform/data/storedappend.h"
#include "platform/exceptions.h"
#include "platform/ui/dialogs.h"
#include <algorithm>
#include <type_traits>

TJanelaProcessarRetorno::TJanelaProcessarRetorno(TF_Processar_Retorno *F) : F_(F) {}
TJanelaProcessarRetorno::~TJanelaProcessarRetorno() = default;

QString TJanelaProcessarRetorno::CaminhoArquivo()
{
    return F_->Edit2->Text();
}

void TJanelaProcessarRetorno::LimparRetorno()
{
    F_->Q_Retorno->Close();
    F_->Q_Retorno->Open();
    if (!F_->Q_Retorno->IsEmpty())
        F_->Q_Retorno->Delete();
}

void TJanelaProcessarRetorno::Repintar()
{
    F_->update();
}
void TJanelaProcessarRetorno::DefinirLegenda(const QString &texto)
{
    F_->Label8->SetCaption(texto);
}
void TJanelaProcessarRetorno::DefinirAgendamento(int valor)
{
    F_->Agendamento = valor;
}
void TJanelaProcessarRetorno::HabilitarProcessa(bool h)
{
    F_->b_processa->SetEnabled(h);
}
void TJanelaProcessarRetorno::Aviso(const QString &texto)
{
    MessageDlg(texto, mtWarning, mbOK);
}

bool TJanelaProcessarRetorno::LocalizarItem(const QString &sql, qint64 sequencial, TItem &item)
{
    // One look-up per record; the statement is kept for the run and bound again. A
    // failing look-up stops the run with the database's message: read as "not found"
    // it would drop every row of a good file without a word.
    if (!localiza_) {
        localiza_ = std::make_unique<TQuery>();
        localiza_->SetDatabaseName(QStringLiteral("Data_Base"));
        localiza_->SQL->SetText(sql);
    }
    localiza_->Close();
    localiza_->ParamByName(QStringLiteral("sequencial"))->SetAsInteger(sequencial);
    localiza_->Open();
    if (localiza_->IsEmpty())
        return false;
    // The readers of the banks' own layouts select the payment method only.
    const TField *titulo = localiza_->FindField(QStringLiteral("sequencial_titulo_pagar"));
    item.SequencialTituloPagar = titulo ? titulo->Value() : QVariant();
    item.IdTituloPagarModalidade = localiza_->FieldByName(QStringLiteral("id_titulo_pagar_modalidade"))->Value();
    return true;
}

void TJanelaProcessarRetorno::LocalizarItens(const QString &sql, const QString &sqlLote,
                                             const std::vector<qint64> &sequenciais,
                                             std::vector<std::optional<TItem>> &itens)
{
    if (sqlLote.isEmpty() || sequenciais.empty())
        return TDestinoRetorno::LocalizarItens(sql, sqlLote, sequenciais, itens);
    try {
        if (!lote_) {
            // The query holds the statement and names its parameters; the statement itself
            // runs on the session with parameters and rows kept from group to group.
            lote_ = std::make_unique<TQuery>();
            lote_->SetDatabaseName(QStringLiteral("Data_Base"));
            lote_->SQL->SetText(sqlLote);
            loteSql_ = lote_->SQL->Joined();
            loteParams_.clear();
            for (int i = 0; i < lote_->ParamCount(); ++i)
                loteParams_.append(SqlParam{lote_->Params->Items(i)->Name(), ftInteger, QVariant()});
        }
        if (sequenciais.size() > size_t(loteParams_.size()))
            return TDestinoRetorno::LocalizarItens(sql, sqlLote, sequenciais, itens);
        TDatabase *db = lote_->Database();
        if (!db)
            lote_->DatabaseError(QStringLiteral("Database '%1' not found").arg(lote_->DatabaseName()));
        if (!db->Connected())
            db->Open();
        SqlConnection *sessao = db->Connection();
        // :sequencial1 ... in order; the numbers left over bind null, which matches nothing.
        // A number's value is written over the last group's in place (no QVariant made each time).
        for (qsizetype i = 0; i < loteParams_.size(); ++i) {
            QVariant &v = loteParams_[i].Value;
            if (size_t(i) < sequenciais.size())
                v.setValue(sequenciais[size_t(i)]);
            else if (!v.isNull())
                v = QVariant();
        }
        if (!loteLinhas_)
            loteLinhas_ = std::make_unique<SqlRowStore>();
        loteLinhas_->SetPool(sessao->BlockPool());
        const SqlResult r = sessao->Execute(loteSql_, loteParams_, *loteLinhas_);
        auto coluna = [&](const char *nome) {
            for (qsizetype c = 0; c < r.Columns.size(); ++c)
                if (r.Columns[c].Name.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
                    return int(c);
            lote_->DatabaseError(QStringLiteral("Field '%1' not found").arg(QLatin1String(nome)));
        };
        const int sequencial = coluna("sequencial_item_pagamento");
        const int titulo = coluna("sequencial_titulo_pagar");
        const int modalidade = coluna("id_titulo_pagar_modalidade");
        const SqlRowStore &linhas = *loteLinhas_;
        // A column of whole numbers is read as such, into the item's value in place.
        auto valor = [&linhas](QVariant &v, quint32 l, int c) {
            if (linhas.Kind(c) != SqlCellKind::Int)
                v = linhas.Value(l, c);
            else if (linhas.IsNull(l, c))
                v = QVariant();
            else
                v.setValue(linhas.Int(l, c));
        };
        // The rows by number, in a list used again from group to group; the first row of a
        // number is the one taken, as the look-up of one number takes it.
        achados_.clear();
        const bool inteiros = linhas.Kind(sequencial) == SqlCellKind::Int;
        for (quint32 l = 0; l < linhas.RowCount(); ++l) {
            const qint64 k = !inteiros         ? dbvalue::ToInt(linhas.Value(l, sequencial))
                : linhas.IsNull(l, sequencial) ? 0
                                               : linhas.Int(l, sequencial);
            achados_.push_back({k, int(l)});
        }
        const auto menor = [](const Achado &a, const Achado &b) { return a.sequencial < b.sequencial; };
        // The index gives them in order already, mostly.
        if (!std::is_sorted(achados_.begin(), achados_.end(), menor))
            std::stable_sort(achados_.begin(), achados_.end(), menor);
        itens.resize(sequenciais.size());
        // The numbers mostly come in order too: each is searched from where the one before
        // it was found, when it is not smaller.
        auto desde = achados_.begin();
        for (size_t i = 0; i < sequenciais.size(); ++i) {
            if (i > 0 && sequenciais[i] < sequenciais[i - 1])
                desde = achados_.begin();
            const auto it = std::lower_bound(desde, achados_.end(), sequenciais[i],
                                             [](const Achado &a, qint64 k) { return a.sequencial < k; });
            desde = it;
            if (it != achados_.end() && it->sequencial == sequenciais[i]) {
                std::optional<TItem> &item = itens[i];
                if (!item)
                    item.emplace();
                valor(item->SequencialTituloPagar, quint32(it->linha), titulo);
                valor(item->IdTituloPagarModalidade, quint32(it->linha), modalidade);
            } else {
                itens[i].reset();
            }
        }
        loteLinhas_->Clear();
    } catch (const Exception &) {
        // The group's statement failed: each number on its own, whose failure ends the run.
        TDestinoRetorno::LocalizarItens(sql, sqlLote, sequenciais, itens);
    }
}

namespace {
// A look-up of one statement, created for it and freed at once.
std::unique_ptr<TQuery> Consulta(const QString &sql)
{
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    q->SQL->SetText(sql);
    return q;
}
} // namespace

bool TJanelaProcessarRetorno::LocalizarTransferencia(const QString &sql, qint64 id)
{
    const auto q = Consulta(sql);
    q->ParamByName(QStringLiteral("sequencial"))->SetAsInteger(id);
    q->Open();
    return !q->IsEmpty();
}

bool TJanelaProcessarRetorno::Existe(const QString &sql, qint64 sequencial, const TValoresConsulta &valores)
{
    const auto q = Consulta(sql);
    q->ParamByName(QStringLiteral("sequencial"))->SetAsInteger(sequencial);
    for (const auto &[nome, valor] : valores) {
        TParam *p = q->Params->FindParam(nome);
        if (!p)
            continue;
        if (valor.typeId() == QMetaType::QString)
            p->SetAsString(valor.toString());
        else
            p->SetAsInteger(valor.toLongLong());
    }
    q->Open();
    return !q->IsEmpty();
}

bool TJanelaProcessarRetorno::LocalizarRastreamento(const QString &sqlRastreamento, const QString &sqlItem,
                                                    const QString &codigo, TRastreado &achado)
{
    const auto q = Consulta(sqlRastreamento);
    q->ParamByName(QStringLiteral("codigo_rastreamento"))->SetAsString(codigo);
    q->Open();
    if (q->IsEmpty())
        return false;
    achado.IdTituloPagarModalidade = q->FieldByName(QStringLiteral("id_titulo_pagar_modalidade"))->Value();
    achado.SequencialItem = QVariant();
    // The batch items of that payment method, through the window's own query; one already
    // settled is never offered again.
    TQuery *itens = F_->Q_LocalizaPagamento;
    itens->Close();
    itens->ParamByName(QStringLiteral("id_titulo_pagar_modalidade"))->SetValue(achado.IdTituloPagarModalidade);
    itens->Open();
    if (itens->IsEmpty()) {
        itens->Close();
        return true;
    }
    std::vector<qint64> sequenciais;
    for (itens->First(); !itens->Eof(); itens->Next())
        sequenciais.push_back(itens->FieldByName(QStringLiteral("sequencial_item_pagamento"))->AsLargeInt());
    itens->Close();
    for (const qint64 s : sequenciais) {
        TItem item;
        if (LocalizarItem(sqlItem, s, item)) {
            achado.SequencialItem = s;
            return true;
        }
    }
    return false;
}

int TJanelaProcessarRetorno::AgendamentoAtual() const
{
    return F_->Agendamento;
}

void TJanelaProcessarRetorno::PreverLinhas(int quantidade)
{
    TQuery *q = F_->Q_Retorno;
    if (q->Active())
        q->ReserveRecords(q->RecordCount() + qsizetype(quantidade));
}

void TJanelaProcessarRetorno::AdicionarLinha(const TLinhaRetorno &linha)
{
    TQuery *q = F_->Q_Retorno;
    if (campos_.empty())
        for (const TDefColunaRetorno &c : ColunasRetorno()) {
            campos_.push_back(q->FieldByName(QString::fromLatin1(c.Nome)));
            indices_.push_back(campos_.back()->Index());
        }
    // A window that acts on each new or posted row gets its rows one by one.
    if (q->OnNewRecord || q->BeforeInsert || q->AfterInsert || q->BeforePost || q->AfterPost || q->OnCalcFields) {
        q->Append();
        try {
            for (int c = 0; c < crQuantidade; ++c)
                if (linha.Touched(TColunaRetorno(c)))
                    campos_[size_t(c)]->SetValue(linha.Value(TColunaRetorno(c)));
            q->Post();
        } catch (...) {
            q->Cancel();
            throw;
        }
        return;
    }
    // Otherwise the row goes into the query's column store as it is, typed, without a
    // record of values of its own: the columns not touched stay empty, as Append leaves them.
    // A row whose every value is of a kind its field takes as it is goes there straight.
    if (!direto_ || direto_->FieldsSerial() != q->FieldsSerial())
        PreparaDireto();
    bool direto = true;
    for (int c = 0; c < crQuantidade; ++c)
        direto &= (aceita_[size_t(c)] >> unsigned(linha.Tipo(TColunaRetorno(c)))) & 1;
    if (direto && direto_->Begin()) {
        for (int c = 0; c < crQuantidade; ++c) {
            const TColunaRetorno coluna = TColunaRetorno(c);
            const int i = indices_[size_t(c)];
            switch (linha.Tipo(coluna)) {
            case TTipoValor::Nulo: break;
            case TTipoValor::Inteiro: direto_->SetInt(i, linha.Inteiro(coluna)); break;
            case TTipoValor::Real: direto_->SetFloat(i, linha.Real(coluna)); break;
            case TTipoValor::Dia: direto_->SetDays(i, linha.Real(coluna)); break;
            case TTipoValor::Texto: direto_->SetText(i, linha.Texto(coluna)); break;
            }
        }
        direto_->Post();
        return;
    }
    if (linha_.Count() != q->FieldCount())
        linha_.Reset(q->FieldCount());
    for (int c = 0; c < crQuantidade; ++c) {
        const TColunaRetorno coluna = TColunaRetorno(c);
        const int i = indices_[size_t(c)];
        switch (linha.Tipo(coluna)) {
        case TTipoValor::Nulo: linha_.SetNull(i); break;
        case TTipoValor::Inteiro: linha_.SetInt(i, linha.Inteiro(coluna)); break;
        case TTipoValor::Real: linha_.SetFloat(i, linha.Real(coluna)); break;
        case TTipoValor::Dia: linha_.SetDays(i, linha.Real(coluna)); break;
        case TTipoValor::Texto: linha_.SetText(i, linha.Texto(coluna)); break;
        }
    }
    q->AppendRecord(linha_);
}

void TJanelaProcessarRetorno::PreparaDireto()
{
    TQuery *q = F_->Q_Retorno;
    direto_ = std::make_unique<TStoredAppend>(*q);
    // A row's kinds are the data set's record kinds, one for one.
    static_assert(int(TTipoValor::Nulo) == TRecordValues::Null && int(TTipoValor::Inteiro) == TRecordValues::Int &&
                  int(TTipoValor::Real) == TRecordValues::Float && int(TTipoValor::Dia) == TRecordValues::Days &&
                  int(TTipoValor::Texto) == TRecordValues::Text);
    std::vector<bool> daLinha(size_t(q->FieldCount()));
    for (int c = 0; c < crQuantidade; ++c) {
        const int i = indices_[size_t(c)];
        daLinha[size_t(i)] = true;
        quint8 &a = aceita_[size_t(c)];
        a = 0;
        for (int k = TRecordValues::Null; k <= TRecordValues::Text; ++k)
            a |= quint8(direto_->Takes(i, TRecordValues::Kind(k)) ? 1u << k : 0u);
    }
    // A field the row never fills must take being empty, or no row goes in straight.
    for (int i = 0; i < q->FieldCount(); ++i)
        if (!daLinha[size_t(i)] && !direto_->Takes(i, TRecordValues::Null))
            aceita_.fill(0);
}

void TJanelaProcessarRetorno::PrimeiraLinha()
{
    F_->Q_Retorno->First();
}

namespace {
// One run of a description's engine on the host's window.
template <class Descricao>
void Processar(const Descricao &d, TF_Processar_Retorno *F)
{
    if (!F)
        throw Exception(QStringLiteral("Janela de retorno não informada."));
    TJanelaProcessarRetorno janela(F);
    if constexpr (std::is_same_v<Descricao, TDescricaoRetorno>)
        ProcessarRetornoCNAB240Descrito(d, janela);
    else
        ProcessarRetornoLayoutBanco(d, janela);
}
} // namespace

void ProcessarRetornoBrasil(TF_Processar_Retorno *&F)
{
    Processar(DescricaoRetornoBrasil(), F);
}

namespace {
TF_Processar_Retorno *&Janela(TF_Processar_Retorno **F)
{
    if (!F)
        throw Exception(QStringLiteral("Janela de retorno não informada."));
    return *F;
}
} // namespace

// The exports, one per reader of the bank registry: the return window by reference (the
// address of the host's variable). Each engine has its own way in.
#define KORVA_RETORNO_CNAB240(exportacao, descricao)                                                                   \
    void exportacao(TF_Processar_Retorno **F)                                                                          \
    {                                                                                                                  \
        Processar(descricao(), Janela(F));                                                                             \
    }
#define KORVA_RETORNO_LAYOUTBANCO(exportacao, descricao) KORVA_RETORNO_CNAB240(exportacao, descricao)
#define KORVA_RETORNO(key, exportacao, motor, descricao, ...) KORVA_RETORNO_##motor(exportacao, descricao)
#include "korvafin/bancos.inc"
