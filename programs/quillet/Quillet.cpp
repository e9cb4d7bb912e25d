/*
 * Runs the database translation from two command-line arguments. ExecutaQuillet checks both before
 * it configures the application, then hands the language index and the options to a translation
 * window object that is never shown here.
 */
#include "programs/quillet/Quillet.h"

#include "core/app/ConfiguracaoAplicacao.h"
#include "core/util/Sistemas.h"
#include "maintenance/TfmrQuillet.h"
#include "ui/controls/TvdRadioGroup.h"

#include <algorithm>

TOpcoesTraducaoBanco OpcoesQuillet() {
    TOpcoesTraducaoBanco o;
    o.nomeFase = [](int fase) {
        static const char* const nomes[] = {"Plantel Reprodutivo", "Gestação", "Maternidade", "Pré-Creche", "Creche",
                                            "Recria",              "Terminação", "Creche",     "Avaliação"};
        // The upper bound must stay in step with the nine names above.
        return fase >= 0 && fase <= 8 ? QString::fromUtf8(nomes[fase]) : QString();
    };
    o.falsaPrenhez = true;
    o.porTexto = false;
    o.intervalosEspanhol = {2, 5, 6, 7, 8};
    o.segueAposErroIntervalo = true;
    o.paisEstados = true;
    o.marcaTraduzido = false;
    return o;
}

bool IndiceIdiomaQuillet(const QString& argumento, int& indice) {
    bool ok = false;
    const qlonglong n = argumento.trimmed().toLongLong(&ok);
    if (!ok) return false;
    // Parsing in 64 bits lets large numbers reach the clamp: 5000000000 becomes 9 and -5 becomes
    // -1.
    indice = int(std::clamp<qlonglong>(n, -1, 9));
    return true;
}

int ExecutaQuillet(const QStringList& argumentos) {
    if (argumentos.size() != 2) return 0;
    bool ok = false;
    const ISistemaPtr sistema = TFabricaSistema::GetSistema(argumentos[0].trimmed().toInt(&ok));
    int indice = -1;
    if (!ok || !sistema || !IndiceIdiomaQuillet(argumentos[1], indice)) return 0;

    TConfiguracaoAplicacao::Configura(sistema);
    // Declared before the window, so the window is destroyed first and Finaliza runs last, on
    // every return.
    struct TFim {
        ~TFim() { TConfiguracaoAplicacao::Finaliza(); }
    } fim;
    TfmrQuillet janela;
    // The window lives on the stack, so Qt must not delete it on close.
    janela.setAttribute(Qt::WA_DeleteOnClose, false);
    janela.rgOpcao->SetItemIndex(indice);
    return janela.IniciaTraducao(OpcoesQuillet()) ? 0 : 1;
}
