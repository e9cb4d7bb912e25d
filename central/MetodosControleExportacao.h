#pragma once
// Whether the farm's data is due to go to the maker after login: the sending interval of the
// integration systems and the championship's monthly rule; without a connection the user is
// asked first. No window: the questions go through callbacks.
#include "core/app/ExportacaoAutomatica.h"

#include <QStringList>
#include <functional>

class TvdConnection;

namespace umrMetodosControleExportacao {

// The monthly reminder's answer: 6 export now, 7 later, 2 or -1 closed; and the box
// "Não mostrar esse aviso novamente" as it was left.
struct TRespostaLembrete {
    int resposta = -1;
    bool naoAvisarNovamente = false;
};
struct TPerguntas {
    // The yes/no question (6 yes).
    std::function<int(const QString& texto, const QStringList& valores)> confirmacao;
    std::function<TRespostaLembrete(const QString& texto, const QStringList& valores)> lembrete;
};
// The message routines and the championship's reminder dialog.
TPerguntas PerguntasPadrao();

// The month before (January gives December of the year before).
void MesAnterior(int& mes, int& ano);

// Due when an integration system is available, its interval (with or without internet) is
// above 0 and the last export of any farm plus the interval is not after today.
bool ExportacaoIntegracaoVencida(TvdConnection& conexao, const TEntradaExportacaoPendente& entrada);
// Due for a UPL or complete-cycle farm ("U", "D", "C") of a database with exports recorded, from
// the month's fifth working day on, when no export of the month before is recorded (any farm's).
bool ExportacaoMensalPendente(TvdConnection& conexao, const TEntradaExportacaoPendente& entrada);
// The decision: the integration rule first, then the monthly one; without a connection a due
// export is asked about. The reminder closed with its box ticked records a fictitious export of
// the month before, so it is not asked again for that month.
bool VerificaExportacaoPendente(TvdConnection& conexao, const TEntradaExportacaoPendente& entrada,
                                const TPerguntas& perguntas = PerguntasPadrao());

}  // namespace umrMetodosControleExportacao
