#pragma once
// The problem report of a refused remittance, as the tests read it: its rows as
// "title: text", taken in the preview's modal hook, the report then closed.
#include "fixture/scripted_dialogs.h"
#include "payfiles/u_relatorio_log_remessa_pagfor.h"
#include "platform/data/tfield.h"
#include "platform/data/tquery.h"
#include "platform/reports/qrpreview.h"
#include <QStringList>
#include <gtest/gtest.h>

inline void CapturaRelatorioProblemas(ScriptedDialogs &dialogs, QStringList &rows)
{
    dialogs.OnModal(QStringLiteral("QRPreview"), [&rows](TForm *form) {
        auto *preview = dynamic_cast<TQRPreview *>(form);
        auto *report = preview ? dynamic_cast<TF_Relatorio_Log_Remessa_Pagfor *>(preview->Report()) : nullptr;
        ASSERT_NE(report, nullptr);
        TQuery *q = report->Q_Relatorio;
        for (q->First(); !q->Eof(); q->Next())
            rows << q->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsString() + ": " +
                    q->FieldByName("OBSERVACAO")->AsString();
        form->SetModalResult(mrOk);
    });
}
