#pragma once
// The return readers on the host's window: the window adapter and the procedures
// behind the ex_processar_retorno_* exports.
#include "korvafin/host_retorno.h"
#include "returns/retornocnab240.h"
#include "returns/retornolayoutbanco.h"
#include <array>
#include <memory>

class TStoredAppend;

// TDestinoRetorno on TF_Processar_Retorno: rows go to Q_Retorno (its cache), the
// item look-up runs on "Data_Base".
class TJanelaProcessarRetorno : public TDestinoRetorno {
public:
    explicit TJanelaProcessarRetorno(TF_Processar_Retorno *F);
    ~TJanelaProcessarRetorno() override;

    QString CaminhoArquivo() override;
    void LimparRetorno() override;
    void Repintar() override;
    void DefinirLegenda(const QString &texto) override;
    void DefinirAgendamento(int valor) override;
    void HabilitarProcessa(bool habilitar) override;
    void Aviso(const QString &texto) override;
    bool LocalizarItem(const QString &sql, qint64 sequencial, TItem &item) override;
    void LocalizarItens(const QString &sql, const QString &sqlLote, const std::vector<qint64> &sequenciais,
                        std::vector<std::optional<TItem>> &itens) override;
    bool LocalizarTransferencia(const QString &sql, qint64 id) override;
    bool Existe(const QString &sql, qint64 sequencial, const TValoresConsulta &valores) override;
    bool LocalizarRastreamento(const QString &sqlRastreamento, const QString &sqlItem, const QString &codigo,
                               TRastreado &achado) override;
    int AgendamentoAtual() const override;
    void PreverLinhas(int quantidade) override;
    void AdicionarLinha(const TLinhaRetorno &linha) override;
    void PrimeiraLinha() override;

private:
    TF_Processar_Retorno *F_;
    std::unique_ptr<TQuery> localiza_;
    std::unique_ptr<TQuery> lote_; // the group look-up's statement, kept for the run
    QString loteSql_;
    QVector<SqlParam> loteParams_;
    std::unique_ptr<SqlRowStore> loteLinhas_;
    struct Achado {
        qint64 sequencial;
        int linha; // in lote_
    };
    std::vector<Achado> achados_;
    std::vector<TField *> campos_; // Q_Retorno's field per column, found once a run
    std::vector<int> indices_;     // and its index
    TRecordValues linha_;          // the row being appended, used again
    // The rows appended straight into Q_Retorno's store, and per column the kinds of value
    // (a bit per TTipoValor) its field takes that way.
    void PreparaDireto();
    std::unique_ptr<TStoredAppend> direto_;
    std::array<quint8, crQuantidade> aceita_{};
};

void ProcessarRetornoBrasil(TF_Processar_Retorno *&F);
