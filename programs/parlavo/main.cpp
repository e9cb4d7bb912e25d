// Parlavo, the communication program: uploads a file to the maker's FTP server and announces it on
// the maker's message broker, or fetches a farm's last confirmed synchronisation. One Parlavo works
// at a time; a later start hands its command to the running one through the queue and ends.
#include "core/app/InstanciaUnica.h"
#include "core/text/Mensagem.h"
#include "core/widgets/TraducaoPrograma.h"
#include "programs/parlavo/FilaComandos.h"
#include "programs/parlavo/TextosParlavo.h"
#include "programs/parlavo/TfvdComunVandorel.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);  // the window hides itself while it works
    // As in the main program; Parlavo's own texts do not go through it.
    IniciaTraducao();
    struct TFimTraducao {
        ~TFimTraducao() { FinalizaTraducao(); }
    } fimTraducao;

    const QStringList argumentos = app.arguments().mid(1);
    if (argumentos.isEmpty()) return 0;
    if (JaEstaExecutando(QStringLiteral("Vandorel"))) return ColocaComandoNaFila(argumentos) ? 0 : 1;

    InicializaConstMensagens();
    TfvdComunVandorel tela;
    tela.InicializaParametros(TComandoParlavo::DosArgumentos(argumentos));
    if (!tela.Parametros().operacaoNumerica) {
        const QString op = tela.Parametros().comando.cdTipoComunicacao;
        if (op.isEmpty())
            MensagemErro(QStringLiteral("Tipo de conexão não informado. Operação não realizada."));
        else
            MensagemErro(QStringLiteral("Tipo de conexão inválido (\"%p\"). Operação não realizada."), {op});
        return 1;
    }
    QTimer::singleShot(0, &tela, [&tela] { tela.RealizaProcessoComunicacaoVandorel(); });
    return app.exec();
}
