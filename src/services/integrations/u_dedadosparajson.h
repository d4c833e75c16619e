#pragma once
// One field of a boleto-API document: the data-set column that supplies the value, the
// JSON field it goes to and how the value is typed there.
#include <QString>

namespace UDeDadosParaJSON {

enum class TJSONTipoCampo : quint8 {
    tpString,
    tpNumeric,
    tpInteger,
    tpBoolean,
    tpDate,
    tpDateTime,
    tpMoney
};

class TDeDadosParaJSON {
public:
    TDeDadosParaJSON(const QString &ANomeColunaDataSet, const QString &ANomeColunaAPI, TJSONTipoCampo ATipoDoCampoJSon);

    const QString &NomeColunaDataSet() const { return FNomeColunaDataSet; }
    void SetNomeColunaDataSet(const QString &Value) { FNomeColunaDataSet = Value; }
    const QString &NomeColunaAPI() const { return FNomeColunaAPI; }
    void SetNomeColunaAPI(const QString &Value) { FNomeColunaAPI = Value; }
    TJSONTipoCampo TipoDoCampoJSON() const { return FTipoDoCampoJSON; }
    void SetTipoDoCampoJSON(TJSONTipoCampo Value) { FTipoDoCampoJSON = Value; }

private:
    QString FNomeColunaDataSet; // empty when no column supplies the value
    QString FNomeColunaAPI;
    TJSONTipoCampo FTipoDoCampoJSON;
};

} // namespace UDeDadosParaJSON
