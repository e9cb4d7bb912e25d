// The cooperative's entry forms opened by their class names as form.custom makes the hub open
// them: no invoice and no value anywhere, the lot sale's buyer on the invoice's line, and the
// standard screens' validation limits applying to them.
#include "customers/ulmbrook/forms/TfcusUlmbrookCadVendaLoteIAE.h"
#include "events/lots/LoteFormTeste.h"
#include "events/lots/TfmrCadCompraLoteIAE.h"
#include "events/sows/TfmrCadMatrizIAE.h"
#include "events/sows/TfmrCadReprodutorIAE.h"
#include "events/sows/TfmrCadVendaIAE.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"

namespace {

// Opens the cooperative's screens for lot sale, sow, breeding male, sale and lot purchase, and
// checks which controls a user would see. The fixture adds visiveis to TTesteFormLote, whose
// helpers create lots and movements and open a form from its class name. The tests hold each form
// through its standard class, so they drive the same controls and handlers as the standard screen.
// One test enters too heavy an average weight and reads the refusal from mensagens.
class CadastrosUlmbrook : public TTesteFormLote {
protected:
    // The names of the controls of the list that the user can see.
    template <typename F>
    static QStringList visiveis(F& f, std::initializer_list<QWidget*> controles) {
        QStringList r;
        // isVisibleTo asks whether the control would show if the form were shown, so the form need
        // not be on screen. Null pointers are skipped, and returning names makes a failure say
        // which control leaked through.
        for (QWidget* w : controles)
            if (w && w->isVisibleTo(&f)) r << w->objectName();
        return r;
    }
};

TEST_F(CadastrosUlmbrook, VendaDeLoteSemNotaNemValorEmQualquerTipoDeLeitao) {
    lote(4001, 4, QDate(2025, 5, 1), 40);
    auto f = abreMovimento<TfmrCadVendaLoteIAE>("TfcusUlmbrookCadVendaLoteIAE", 'I', 4);
    ASSERT_TRUE(f);
    // The template argument names the standard class and the string the cooperative's, so this
    // cast proves that the derived form was really created.
    ASSERT_NE(qobject_cast<TfcusUlmbrookCadVendaLoteIAE*>(f.get()), nullptr);
    ASSERT_GE(f->rgTipoVenda->Items().size(), 2);
    // Going back to 1 after 0 catches a control that one type shows and the other fails to hide
    // again.
    for (int tipo : {1, 0, 1}) {
        SCOPED_TRACE(tipo);
        f->rgTipoVenda->SetItemIndex(tipo);
        f->rgTipoVendaClick();
        EXPECT_EQ(visiveis(*f, {f->stNota, f->seNota, f->btFichaNota, f->stValor, f->moValor}), QStringList{});
        EXPECT_TRUE(f->seEntidade->isVisibleTo(f.get()));
        // A hidden control keeps its geometry, so the buyer can be compared with the invoice line
        // it takes over.
        EXPECT_EQ(f->seEntidade->y(), f->seNota->y());
        EXPECT_EQ(f->stEntidade->y(), f->stNota->y());
        EXPECT_EQ(f->cbPeso->x(), f->stValor->x());
    }
}

TEST_F(CadastrosUlmbrook, LimiteDaVendaDeLotePadraoValeParaAVariante) {
    r.InsereLoteComDatas(-2001, QStringLiteral("DESCLASSIFICADOS"), QStringLiteral("7"));
    movimento(-2001, 7, QStringLiteral("C"), QDate(2025, 5, 1), 12);
    auto f = abreMovimento<TfmrCadVendaLoteIAE>("TfcusUlmbrookCadVendaLoteIAE", 'I', 7);
    ASSERT_TRUE(f);
    f->daMovimentacao->SetData(kHoje);
    f->daMovimentacaoEnter();
    f->qtAnimais->SetValor(5);
    f->btAddAnimalClick();
    ASSERT_EQ(f->cdsGLote.Visiveis(), 1) << mensagens.join(" | ").toStdString();
    // 1100 kg over the 5 animals added above gives an average of 220 kg, over the limit of 200.
    f->PesoTotal->SetValor(1100);
    mensagens.clear();
    EXPECT_THROW(f->PesoTotalExit(), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Peso médio dos leitões: você registrou um valor de 220 kg. O valor máximo "
                                                    "permitido é de 200 kg.")});
}

TEST_F(CadastrosUlmbrook, FormulariosDeEntradaSemNotaNemValor) {
    {
        auto f = Abre<TfmrCadMatrizIAE>("TfcusUlmbrookCadMatrizIAE", 'I');
        ASSERT_TRUE(f);
        EXPECT_EQ(visiveis(*f, {f->stNota, f->seNota, f->btFichaNota, f->Statictext7, f->vlCompra}), QStringList{});
        EXPECT_TRUE(f->seRaca->isVisibleTo(f.get()));
    }
    {
        auto f = Abre<TfmrCadReprodutorIAE>("TfcusUlmbrookCadReprodutorIAE", 'I');
        ASSERT_TRUE(f);
        // The type is changed and changed back, since AjustaTipoReprodutor could bring the invoice
        // or the value back on either change.
        for (int tipo : {0, 1, 0}) {
            SCOPED_TRACE(tipo);
            f->raTipo->SetItemIndex(tipo);
            f->AjustaTipoReprodutor();
            EXPECT_EQ(visiveis(*f, {f->stNota, f->seNota, f->btFichaNota, f->stValor, f->vlCompra}), QStringList{});
        }
    }
    {
        auto f = Abre<TfmrCadVendaIAE>("TfcusUlmbrookCadVendaIAE", 'I');
        ASSERT_TRUE(f);
        EXPECT_EQ(visiveis(*f, {f->stNota, f->seNota, f->btFichaNota, f->stValor, f->moValor}), QStringList{});
        EXPECT_TRUE(f->seEntidade->isVisibleTo(f.get()));
    }
    {
        auto f = abreMovimento<TfmrCadCompraLoteIAE>("TfcusUlmbrookCadCompraLoteIAE", 'I', 4);
        ASSERT_TRUE(f);
        EXPECT_EQ(visiveis(*f, {f->stNota, f->seNota, f->btFichaNota, f->stValor, f->moValor}), QStringList{});
        EXPECT_TRUE(f->seEntidade->isVisibleTo(f.get()));
    }
}

}  // namespace
