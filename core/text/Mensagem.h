#pragma once
// The message routines of the suite: each shows the one message dialog
// (TfvdFormMensagem2002, core/widgets/FormMensagem.h) of its kind. Texts hold "%p"
// placeholders filled in order by the values (placeholders beyond the values stay as
// written). An error is logged, unfilled, before it is shown.
#include <QString>
#include <QStringList>
#include <functional>

enum class TvdMsgType { vdmtAlert, vdmtError, vdmtConfirm, vdmtOKCancel, vdmtInformativo };

// Results: 6 yes, 7 no, 2 closed/cancelled (MensagemOkCancelar: 1 OK, 2 cancel), -1 otherwise.
int MensagemAtencao(const QString& texto, const QStringList& valores = {});
int MensagemErro(const QString& texto, const QStringList& valores = {});
int MensagemConfirmacao(const QString& texto, const QStringList& valores = {});
int MensagemOkCancelar(const QString& texto, const QStringList& valores = {});
int MensagemInformacao(const QString& texto, const QStringList& valores = {});

QString SubstituiParametros(const QString& texto, const QStringList& valores);

// Where no one can answer a dialog (tests, batch runs) this answers instead of the user:
// it receives the kind and the filled text and returns the routine's result.
using TRespostaMensagem = std::function<int(TvdMsgType tipo, const QString& texto)>;
void DefineRespostaMensagens(TRespostaMensagem resposta);
const TRespostaMensagem& RespostaMensagens();

// The title band of the dialog of each type.
QString TituloMensagem(TvdMsgType tipo);

// What shows the dialog: the window library (core/widgets) installs it when it loads, so
// the data code that calls these routines links no widgets. Without it (and without an
// answer above) a routine answers -1. `reducao`: pixels the dialog is made shorter.
using TApresentaMensagem = std::function<int(TvdMsgType tipo, const QString& titulo, const QString& texto, int reducao)>;
void DefineApresentacaoMensagens(TApresentaMensagem apresenta);
