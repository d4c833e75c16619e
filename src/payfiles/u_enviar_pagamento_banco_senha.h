#pragma once
// The remittance run frame: what every generator shares, one unit for each part.
#include "bankfiles/fieldsteps.h"
#include "payfiles/remessa_arquivo.h"
#include "payfiles/remessa_execucao.h"
#include "payfiles/remessa_janela.h"
#include "payfiles/remessa_linha.h"
#include "payfiles/remessa_nome.h"
#include "payfiles/remessa_problemas.h"
#include "payfiles/remessa_verificacao.h"
