/*
 * Connects the application object's translation hooks to one shared controller, so IniciaTraducao
 * must run before windows and texts ask for translations.
 */
#include "core/widgets/TraducaoPrograma.h"

#include "core/app/vdAplicacao.h"
#include "core/text/ControleTraducao.h"
#include "core/widgets/TraducaoComponentes.h"

void IniciaTraducao() {
    if (!oTraducao) oTraducao = new TControlerTraducao();
    vdAplicacao.OnTraduzTexto = [](const QString& texto, const QString& chave, QString& resultado) {
        // The hook tests the global at each call, so after FinalizaTraducao it leaves the result
        // as it was.
        if (oTraducao) resultado = oTraducao->Executar(texto, chave);
    };
    vdAplicacao.OnFlagIdioma = [] { return oTraducao ? oTraducao->GetFlag() : QStringLiteral("0"); };
    vdAplicacao.OnTraduzComponente = TraduzFormulario;
    vdAplicacao.SetMultiLanguage(oTraducao->MultiLinguagem());
}

void FinalizaTraducao() {
    delete oTraducao;
    oTraducao = nullptr;
}
