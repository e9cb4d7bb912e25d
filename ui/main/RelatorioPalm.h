#pragma once
// Utilitários › "Palm® - Relatório do sincronismo": what the handheld's last synchronisation
// wrote into EmrRelatorioPalm (phase, kind, identification, date of the operation), previewed
// on mrPalm.rtm; an empty table gives the no-data message instead.
#include <functional>

class QWidget;
class TvdConnection;
class TfvdFormPreview2002;

// False when there was nothing to show (the message was given). `mostra`, when set, receives
// the preview instead of running it modally (tests).
bool ImprimeRelatorioPalm(QWidget* dono, TvdConnection& conexao, const std::function<void(TfvdFormPreview2002&)>& mostra = {});
