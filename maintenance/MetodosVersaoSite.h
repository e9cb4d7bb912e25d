#pragma once
// New versions: the offer carried by the installation report's answer, what the program does
// with it (asks, or has the updater download in the background), the install of a downloaded
// update at the next start, and the question when the database is newer than the program.
// The download, its checks and the install are the updater's (Brisbel); this side only starts
// it and keeps the update state in Sistema.ini.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace uvdMetodosVersaoSite {

struct TOfertaAtualizacao {
    QString versao;                                     // "numeroVersao"
    QString arquivo;                                    // "nomeExecutavelAtualizacaoProduto"
    QString tipo = QStringLiteral("NAO_ATUALIZA");      // "AUTOMATICA", "SEMI_AUTOMATICA" or "NAO_ATUALIZA"
};

// What the update code takes from its surroundings; an empty member uses the program's own.
struct TAmbienteAtualizacao {
    // Starts the updater detached in `pasta`; true when the start succeeded.
    std::function<bool(const QString& programa, const QStringList& argumentos, const QString& pasta)> lancador;
    QString pastaPrograma;   // where the updater is installed (the running program's folder)
    QString caminhoPrograma; // the running program's file, handed to the updater
    QString versaoPrograma;  // the running program's version text
    std::function<bool()> usuarioAdministrador;
    std::function<bool()> conectado;             // internet connection, for the failure report
    std::function<QString()> serieInstalacao;    // the installation's serial number
    std::function<QWidget*()> dono;              // owner of the question window
    int esperaInstalacaoMs = 2000;               // before the install starts (the program is ending)
};
void DefineAmbienteAtualizacao(TAmbienteAtualizacao ambiente);

// The offer last read (empty after a negative or bad answer).
const TOfertaAtualizacao& Oferta();
// True when the answer holds an offer with a file name and a version ("success" must be true).
bool LeOfertaAtualizacao(const QString& resposta);
// The offer's version is newer than the running program's.
bool OfertaMaisNova();
bool VersaoMaisNova(const QString& oferecida, const QString& atual);

// The installation report's answer arrived (automatic checks on, an administrator).
void ProcessaRespostaAtualizacao(const QString& resposta);
// The semi-automatic offer: asks, unless the same version was put off less than 7 days ago.
// True when the window was shown.
bool PerguntaAtualizacaoSemiAutomatica();
// Starts the updater: to download in the background ("1"), or with its own window.
bool IniciaAtualizador(bool download);
// At start: a download the updater finished is installed ("2") when it is newer; true when the
// updater was started and the program must end. The state keys are emptied in every case.
bool InstalaAtualizacaoBaixada();
// Mails the report of an automatic install that could not start; false when not sent.
bool EnviaEmailFalhaAtualizacao(const QString& versaoPrograma, const QString& versaoArquivo, const QString& arquivo);
// The database is newer than the program: with a newer offer asks to update now ("Sim" starts
// the updater with its window). True whenever the offer was newer.
bool PerguntaAtualizarVersao(const QString& resposta, const QString& versaoBanco);

// The updater's file and the running program's version as used here.
QString CaminhoAtualizador();
QString VersaoPrograma();

}  // namespace uvdMetodosVersaoSite

// Texts of the question window, by key "uvdCadUsuario_MSG_1" to "uvdCadUsuario_MSG_8".
QString MsgNovaVersao(int n);
QString MsgAtualizadorAusente();
inline constexpr const char* kAssuntoFalhaAtualizacao = "Falha na atualização automática";
