/*
 * Stands in for the form registered as "TfmrCadPartoIAE": once RegistraFormRegistroManejo has run,
 * a form created under that name copies what it was given into the single record returned by
 * RegistroManejo() and then ends itself. A test fills in codigoGravado and resultado before the
 * form opens and reads the other fields afterwards.
 */
#include "tests/events/hub/FormRegistroManejo.h"

#include "core/app/RegistroFormularios.h"
#include "core/db/vdQuery.h"
#include "ui/controls/vdAbreFormulario.h"
#include "ui/forms/IFormEventoMatriz.h"
#include "ui/forms/TfmrFormConfirmarCancelarCad.h"

#include <QTimer>

namespace {

class TFormRegistroManejo : public TfmrFormConfirmarCancelarCad, public IFormHistoricoMatriz {
public:
    explicit TFormRegistroManejo(QWidget* dono) : TfmrFormConfirmarCancelarCad(dono) { SetCampoChave(QStringLiteral("cdParto")); }

    void SetHistoricoMatriz(TvdQuery* historico) override { RegistroManejo().historico = historico; }
    void SetRecarregaHistorico(bool recarrega) override { RegistroManejo().recarrega = recarrega; }

    void PreparaTela() override {
        TRegistroManejo& r = RegistroManejo();
        ++r.aberturas;
        r.modo = Operacao();
        r.fase = cdFase;
        r.conexao = Ciclo.Conexao();
        r.dados = dsDadosCad;
        // With no current row the key is left alone, so chaveLinha can still hold the one from an
        // earlier opening.
        if (dsDadosCad && dsDadosCad->RecNo() > 0) r.chaveLinha = dsDadosCad->FieldByName(QStringLiteral("cdParto")).AsString().trimmed();
        if (r.modo == QLatin1Char('I')) SetCodigo(r.codigoGravado);
        // done() waits for the event loop, after PreparaTela has returned; resultado is copied
        // now, so later changes to the record don't reach it.
        QTimer::singleShot(0, this, [this, resultado = r.resultado] { done(resultado); });
    }
};

}  // namespace

TRegistroManejo& RegistroManejo() {
    static TRegistroManejo r;
    return r;
}

void RegistraFormRegistroManejo() {
    // Every time: the program's own farrowing form may have been registered since.
    TRegistroFormularios::RegisterClass(QStringLiteral("TfmrCadPartoIAE"),
                                        [](QWidget* dono) -> QWidget* { return new TFormRegistroManejo(dono); });
}
