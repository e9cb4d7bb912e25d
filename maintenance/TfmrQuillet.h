#pragma once
// The translation window: the language choice and the log of a run of TraducaoBanco. After a
// login it is created, used and freed without showing (TraduzBanco).
#include "maintenance/TraducaoBanco.h"
#include "ui/forms/TfvdFormConfirmarCancelarBase2002.h"

#include <memory>

class QPlainTextEdit;
class QProgressBar;
class TvdRadioGroup;

class TfmrQuillet : public TfvdFormConfirmarCancelarBase2002 {
    Q_OBJECT
public:
    explicit TfmrQuillet(QWidget* parent = nullptr);
    ~TfmrQuillet() override;

    TvdRadioGroup* rgOpcao = nullptr;
    QPlainTextEdit* mmLog = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    void GravaLog(const QString& linha);
    // The run on the connection in the chosen language; true when it translated.
    bool Traduz(TvdConnection& conexao, TParametrosTraducaoBanco parametros = {});

    // After a login: the window lives only for the call.
    static bool TraduzBanco(TvdConnection& conexao, const TParametrosTraducaoBanco& parametros = {});

    // The translation utility (the window is never shown), in the language of rgOpcao (-1: none).
    bool IniciaTraducao(const TOpcoesTraducaoBanco& opcoes);
    // Its own connection to the configured database; then [Config] Idioma := idioma and every text
    // in that language, whatever emrConfig says. False when the connection failed: the error is
    // shown and nothing is written.
    bool TraduzDados(const QString& idioma, const TOpcoesTraducaoBanco& opcoes);
    // The connection of the configured database (BD_CONFIG.ini, the edition's section); false,
    // with the connection error shown, when it does not open.
    bool ConectaBanco();
    TvdConnection& ADOConnection() { return *m_conexao; }

private:
    std::unique_ptr<TvdConnection> m_conexao;
};
