// The banks whose modalities the database lists (Banrisul, Safra, Sofisa, Sicoob): their
// page routine and new-record clearing, as tables over the same engine.
#include "paymethod/regras_modalidade.h"

// Until their tables are written these banks' tabs keep their pages as built.
TRegrasBanco RegrasBanrisul() { return {41, TLeiauteAba::Qualquer, nullptr, {}, "PnlBanrisulFavorecido", "PnlBanrisulFavorecido", "PnlBanrisulFavorecido", "PnlBanrisulFavorecido"}; }
TRegrasBanco RegrasSafra() { return {422, TLeiauteAba::Qualquer, nullptr, {}, "PnlSafraFavorecido", "PnlSafraFavorecido", "PnlSafraFavorecido", "PnlSafraFavorecido"}; }
TRegrasBanco RegrasSofisa() { return {637, TLeiauteAba::Qualquer, nullptr, {}, "pnlSofisaFavorecido", "pnlSofisaFavorecido", "pnlSofisaFavorecido", "pnlSofisaFavorecido"}; }
TRegrasBanco RegrasSicoob() { return {756, TLeiauteAba::Qualquer, nullptr, {}, "PnlFavorecidoSicoob", "PnlFavorecidoSicoob", "PnlFavorecidoCPF_CNPJSicoob", "PnlFavorecidoCPF_CNPJSicoob"}; }
