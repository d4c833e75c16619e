#pragma once
// The bank tabs' own handlers that are not look-ups: the Bradesco PAGFOR modality list (each
// entry's code, page, caption and what else it sets), the PAGFOR DOC/TED page's defaults and
// the supplier register's update; the lists' choice and show (lista_aba.h). The window's
// handlers are its methods; their bodies are here.
#include "paymethod/abas_banco.h"

#include <QString>
#include <QVariant>

#include <utility>
#include <vector>
