#pragma once
// The translation window: the language choice and the log of a run of TraducaoBanco. After a
// login it is created, used and freed without showing (TraduzBanco).
#include "maintenance/TraducaoBanco.h"
#include "ui/forms/TfvdFormConfirmarCancelarBase2002.h"

class QPlainTextEdit;
class QProgressBar;
class TvdRadioGroup;

class TfmrQuillet : public TfvdFormConfirmarCancelarBase2002 {
    Q_OBJECT
public:
    explicit TfmrQuillet(QWidget* parent = nullptr);

    TvdRadioGroup* rgOpcao = nullptr;
    QPlainTextEdit* mmLog = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    void GravaLog(const QString& linha);
    // The run on the connection in the chosen language; true when it translated.
    bool Traduz(TvdConnection& conexao, TParametrosTraducaoBanco parametros = {});

    // After a login: the window lives only for the call.
    static bool TraduzBanco(TvdConnection& conexao, const TParametrosTraducaoBanco& parametros = {});
};
