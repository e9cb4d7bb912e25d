#pragma once
// Database errors that reach the main window become fixed messages the user can read.
#include <QString>

#include <exception>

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

// The text the user reads for an error met while using a window. A statement the engine refused
// becomes the program's own message naming the operation (the window's title), with the engine's
// text and the statement written to the log only; any other error keeps its own text.
QString TextoErroParaUsuario(const std::exception& e, const QString& operacao);
// Whether the error is the engine's refusal of a statement (its text is the engine's).
bool ErroDoMotorBanco(const std::exception& e);

// The message shown when the probe after an unknown error fails.
QString MensagemPerdaConexao(bool firebird);
