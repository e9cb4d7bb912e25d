#pragma once
// Database errors that reach the main window become fixed messages the user can read.
#include <QString>

enum class TAcaoErroBanco {
    Mostrar,          // show the text
    ProvarConexao,    // an unknown error: check that the database still answers before showing it
    MostrarEEncerrar  // show the text, then the program ends
};

struct TErroTraduzido {
    QString texto;
    TAcaoErroBanco acao = TAcaoErroBanco::Mostrar;
};

// The mapping table, tested on the upper-cased message in order; the first match wins.
TErroTraduzido TraduzErroBanco(const QString& mensagem);
// Accented letters replaced by their base letters ("Data inválida!" -> "Data invalida!").

// The message shown when the probe after an unknown error fails.
QString MensagemPerdaConexao(bool firebird);
