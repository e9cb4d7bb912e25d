/*
 * Turns a double click on a lot or sow row of the grouped graph into that row's report card.
 * AbreFichaDaCategoria is the entry: it moves qyGrafAgrupado to the clicked category, and
 * AbreFichaLote or AbreFichaMatriz then reads the code from that current row. Both look up the
 * mapped form, fill it, run its own FormShow and click its view button. The form is held by a
 * TFichaAberta local, so the form and the wait cursor last as long as the opening function's
 * scope.
 */
#include "graphs/catalogue/FichasGraficos.h"

#include "core/app/RegistroFormularios.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "data/herd/mrCustomSQL.h"
#include "reportengine/base/RelatorioBase.h"
#include "graphs/catalogue/TfmrGrafManejoNovo.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/forms/TfvdFormFiltroRelBase2002.h"

#include <QApplication>
#include <QMetaObject>
#include <memory>

namespace FichasGraficos {

const QString kMsgFichaLoteIndisponivel = QStringLiteral("Não é possível acessar a ficha do lote selecionado");

bool ListaLotes(int cdItemId, int cdGrafico) { return cdItemId > 30 && cdItemId < 70 && cdGrafico == 4; }
bool ListaMatrizes(int cdGrafico) { return cdGrafico == 100; }

namespace {

// The hourglass while a card is prepared, and the card itself, both put away on every exit.
struct TFichaAberta {
    std::unique_ptr<QWidget> janela;
    explicit TFichaAberta(const QString& classe, QWidget* dono) {
        // Set before the form is created, so the restore in the destructor has its match even when
        // the creation gives null.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        janela.reset(TRegistroFormularios::Cria(classe, dono));
        if (janela) {
            // unique_ptr must be the only owner: with WA_DeleteOnClose left on, closing the window
            // would delete it a second time, and a parent could destroy it first.
            janela->setAttribute(Qt::WA_DeleteOnClose, false);
            janela->setParent(nullptr);
        }
    }
    ~TFichaAberta() {
        // Reset by hand because members are destroyed after the destructor's body: this way the
        // form is gone before the cursor comes back.
        janela.reset();
        QApplication::restoreOverrideCursor();
    }
    // Null when no form was created or when it is of another class; both callers then return
    // without a message.
    TfvdFormFiltroRelBase2002* filtro() const { return qobject_cast<TfvdFormFiltroRelBase2002*>(janela.get()); }
};

// The card's own preparation (what it does when it first shows), then its report to the screen.
void FormShow(QObject& ficha) {
    // A form without a FormShow() known to its meta-object is skipped. The direct connection runs
    // it before returning, so the card is prepared when the button is clicked.
    if (ficha.metaObject()->indexOfMethod("FormShow()") >= 0) QMetaObject::invokeMethod(&ficha, "FormShow", Qt::DirectConnection);
}
void Visualiza(TfvdFormFiltroRelBase2002& ficha) {
    FormShow(ficha);
    ficha.btVisualizar->click();
}

}  // namespace

void AbreFichaLote(TfmrGrafManejoNovo& j) {
    const QString lote = j.qyGrafAgrupado->FindField(QStringLiteral("ordem")).AsString().trimmed();
    bool ok = false;
    // Empty text and letters fail the conversion, so they end in the same warning as code 0.
    const qlonglong codigo = lote.toLongLong(&ok);
    if (!ok || codigo < 1) {
        // the farm rows of all farms and the lot coded 0 have no card
        MensagemAtencao(Traduz(kMsgFichaLoteIndisponivel));
        return;
    }
    if (!FormularioDisponivel(QStringLiteral("fmrFiltroRelFichaLote"))) {
        MensagemInformacao(MensagemFuncaoIndisponivel());
        return;
    }
    TFichaAberta f(QStringLiteral("T") + RetornaNomeFormMapeado(QStringLiteral("fmrFiltroRelFichaLote")), &j);
    TfvdFormFiltroRelBase2002* ficha = f.filtro();
    if (!ficha) return;
    // Item 1 is the complete card. It is chosen once before FormShow and again after it, and only
    // when the form is a TfmrFiltroRelBasicos.
    const auto completa = [ficha] {
        if (auto* b = qobject_cast<TfmrFiltroRelBasicos*>(ficha)) b->rgOrdenarPor->SetItemIndex(1);
    };
    completa();
    // The phase and the lot go in before FormShow, so the form's preparation can already read
    // them.
    ficha->setProperty("Fase", j.FaseSelecionada);
    ficha->setProperty("LotePreSelecionado", QString::number(codigo));
    FormShow(*ficha);
    // the kept card kind of the dialog does not override the complete card asked for here
    completa();
    ficha->btVisualizar->click();
}

void AbreFichaMatriz(TfmrGrafManejoNovo& j) {
    const QString matriz = j.qyGrafAgrupado->FindField(QStringLiteral("cdMatriz")).AsString().trimmed();
    if (!FormularioDisponivel(QStringLiteral("fmrFiltroRelFichaMatriz"))) {
        MensagemInformacao(MensagemFuncaoIndisponivel());
        return;
    }
    TFichaAberta f(QStringLiteral("T") + RetornaNomeFormMapeado(QStringLiteral("fmrFiltroRelFichaMatriz")), &j);
    TfvdFormFiltroRelBase2002* ficha = f.filtro();
    if (!ficha) return;
    if (auto* busca = ficha->findChild<TvdSearch*>(QStringLiteral("seMatriz"))) {
        // a sow the look-up cannot find leaves it empty: the card then asks for one itself
        try {
            // The connection and the look-up's SQL must be in place before PesquisaCodigo, which
            // searches through them.
            busca->SetvdConnection(&ficha->Base().Conexao());
            TmrCustomSQL::TFiltroMatrizesSelecao filtro;
            filtro.marras = true;
            filtro.ordem = QStringLiteral("M.ID1");
            mrSQLFirebird.RetornaMatrizesSelecao(busca->Config.vdSQL, filtro);
            if (!matriz.isEmpty()) busca->PesquisaCodigo(matriz);
        } catch (const std::exception&) {
        }
    }
    Visualiza(*ficha);
}

// True means the click is used up, also when the point or its row cannot be found: the drill-down
// then does not run either.
bool AbreFichaDaCategoria(TfmrGrafManejoNovo& j, TSerieGrafico* serie, int indice) {
    const TObjetoGrafico* g = j.GraficoAgrupado();
    if (!g || !j.qyGrafAgrupado->Active() || j.qyGrafAgrupado->IsEmpty()) return false;
    const bool lotes = ListaLotes(g->cdItemId, g->cdGrafico);
    if (!lotes && !ListaMatrizes(g->cdGrafico)) return false;
    if (serie) {
        // the clicked point's label names the row
        if (indice < 0 || indice >= serie->Quantidade()) return true;
        const QString rotulo = serie->Ponto(indice).rotulo.trimmed();
        const QString campo = g->CampoCategoria.isEmpty() ? QStringLiteral("descricao") : g->CampoCategoria;
        bool achou = false;
        TvdQuery& q = *j.qyGrafAgrupado;
        // Stops on the first row whose text matches the label, case ignored, and leaves the query
        // there: the opening functions read that current row. Two rows with the same text both
        // lead to the first.
        for (q.First(); !q.Eof(); q.Next())
            if (q.FieldByName(campo).AsString().trimmed().compare(rotulo, Qt::CaseInsensitive) == 0) {
                achou = true;
                break;
            }
        if (!achou) return true;
    }
    if (lotes) AbreFichaLote(j);
    else AbreFichaMatriz(j);
    return true;
}

}  // namespace FichasGraficos
