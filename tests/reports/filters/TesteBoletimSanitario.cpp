// The sanitary bulletin as the herd screen opens it: the load of the lot-sale row chosen, the
// previewed bulletin read back from its PDF (farm, owner, responsible with his CRMV, GTA,
// quantity and the withdrawal lines); a row without GTA opens an empty lookup; from the sow
// sales the vaccine box is hidden and the sections are empty.
#include "core/app/GlobaisGranja.h"
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "data/herd/ContextoGranja.h"
#include "data/herd/mrCustomSQL.h"
#include "events/hub/ManejoTeste.h"
#include "events/hub/TfmrManejo.h"
#include "reportengine/Documento.h"
#include "reports/filters/TfmrFiltroRelBoletimSanitario.h"
#include "support/CargasBoletimTeste.h"
#include "support/PdfTeste.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdSearch.h"
#include "ui/forms/CriaControle.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kClasse = QStringLiteral("TfmrFiltroRelBoletimSanitario");

class BoletimSanitarioManejo : public ::testing::Test {
protected:
    void SetUp() override {
        salvo = vdAplicacao;
        ContextoGranja = TGlobaisGranja();
        CarregaContextoGranja(r.Conexao(), QStringLiteral("1"));
        vdAplicacao.SetADOConnection(&r.Conexao());
        vdAplicacao.SetUsuario(QStringLiteral("7"));
        vdAplicacao.SetCheckSeguranca(false);
        vdAplicacao.SetSistema(QStringLiteral("10"));
        mrSQLFirebird.RegistraTabelasTemp();
        TGlobaisGranja& g = ContextoGranja;
        g.flSPS = QStringLiteral("C");
        g.flReproducao = g.flMaternidade = g.flPreCreche = g.flCreche = g.flRecria = g.flTerminacao = QStringLiteral("S");
        g.flHospital = QStringLiteral("N");
        g.UltimaFaseManejo = 0;
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
        registrada = TRegistroFormularios::Registrada(kClasse);
        if (!registrada)
            TRegistroFormularios::RegisterClass(kClasse, [](QWidget* dono) -> QWidget* { return new TfmrFiltroRelBoletimSanitario(dono); });
    }
    void TearDown() override {
        if (!registrada) TRegistroFormularios::RemoveClass(kClasse);
        DefineRespostaMensagens(nullptr);
        ContextoGranja = TGlobaisGranja();
        vdAplicacao = salvo;
    }
    // Visualizar, and the text of the previewed bulletin's PDF.
    QString visualiza(TfmrFiltroRelBoletimSanitario& d) {
        TDocumentoRelatorio doc;
        bool previa = false;
        d.MostraPreview = [&](TfvdFormPreview2002& p) {
            doc = p.Documento();
            previa = true;
        };
        d.btVisualizar->click();
        ManejoTeste::Processa();
        if (!previa) return {};
        const QString pdf = pasta.filePath(QStringLiteral("boletim.pdf"));
        const QString texto = TextoDoPdf(doc, pdf);
        // the PDF kept in MIREL_TESTE_PDFS when that folder is given
        if (qEnvironmentVariableIsSet("MIREL_TESTE_PDFS")) {
            const QString nome = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()) + QStringLiteral(".pdf");
            const QString destino = QDir(qEnvironmentVariable("MIREL_TESTE_PDFS")).filePath(nome);
            QFile::remove(destino);
            QFile::copy(pdf, destino);
        }
        return texto;
    }
    // The hub on the phase and item, its list on the row whose column holds the value, then
    // the bulletin button; the dialog is handed to `usa`.
    bool abre(int fase, int item, const QString& coluna, int valor, const std::function<void(TfmrFiltroRelBoletimSanitario&)>& usa) {
        auto hub = ManejoTeste::Abre(fase, item);
        EXPECT_FALSE(hub->spBoletimSanitario->isHidden());
        EXPECT_TRUE(ManejoTeste::Posiciona(*hub, qobject_cast<TvdDBGrid*>(hub->GradeAtual()), coluna, valor)) << coluna.toStdString() << " " << valor;
        return ManejoTeste::AoAbrir<TfmrFiltroRelBoletimSanitario>(hub->spBoletimSanitario, usa);
    }

    TvdAplicacao salvo;
    TAmbienteTeste amb;
    TRebanhoTeste r{amb};
    TCargasBoletim cargas{r};
    QTemporaryDir pasta;
    QStringList mensagens;
    bool registrada = false;
};

// The main road: the finishing phase's piglet sales, the row of the load with GTA.
TEST_F(BoletimSanitarioManejo, DaVendaDoLoteImprimeOBoletimDaCarga) {
    QString texto, escolhida;
    bool caixaVisivel = false, caixaMarcada = true;
    ASSERT_TRUE(abre(6, 71, QStringLiteral("cdMovAnimais"), cargas.movimento30, [&](TfmrFiltroRelBoletimSanitario& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Emissão do Boletim Sanitário"));
        escolhida = d.seGTA->text();
        caixaVisivel = d.ckInfoVacinas->isVisible();
        caixaMarcada = d.ckInfoVacinas->Checked();
        texto = visualiza(d);
    }));
    EXPECT_EQ(escolhida, QStringLiteral("GTA-0801"));
    EXPECT_TRUE(caixaVisivel);
    EXPECT_FALSE(caixaMarcada);
    ASSERT_FALSE(texto.isEmpty()) << mensagens.join(" | ").toStdString();
    const QString simples = texto.simplified();
    for (const char* esperado : {"BOLETIM SANITÁRIO", "GRANJA 1", "JOAO PROPRIETARIO", "DRA ANA VETERINARIA - CRMV: SC-1234", "GTA-0801",
                                 "19/03/2025", "20/03/2025"})
        EXPECT_TRUE(simples.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_TRUE(simples.contains(QStringLiteral("Quantidade de animais: 50"))) << texto.toStdString();
    // the withdrawal lines: principle or vaccine, last use, release, fulfilled
    for (const char* esperado : {"AMOXICILINA 10/03/2025 24/03/2025 Não", "ENROFLOXACINA 10/03/2025 20/03/2025 Sim",
                                 "TILOSINA 15/03/2025 18/03/2025 Sim", "CIRCOVAC 01/02/2025 22/02/2025 Sim"})
        EXPECT_TRUE(simples.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_FALSE(simples.contains(QStringLiteral("GTA-0803")));
}

// A row whose load has no GTA: the dialog opens with the lookup empty and refuses to print;
// the user then types the GTA of the other load and gets its bulletin.
TEST_F(BoletimSanitarioManejo, LinhaSemGTAAbreVaziaEImprimeACargaDigitada) {
    QString recusado, texto;
    ASSERT_TRUE(abre(6, 71, QStringLiteral("cdMovAnimais"), cargas.movimento10, [&](TfmrFiltroRelBoletimSanitario& d) {
        EXPECT_TRUE(d.seGTA->text().isEmpty());
        EXPECT_EQ(d.cdCargaAnimal, 0);
        recusado = visualiza(d);
        EXPECT_EQ(d.seGTA->ExecutaLookup(QStringLiteral("GTA-0801")), 0);
        texto = visualiza(d);
    }));
    EXPECT_TRUE(recusado.isEmpty());
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("O campo \"GTA\" é obrigatório.")});
    const QString simples = texto.simplified();
    EXPECT_TRUE(simples.contains(QStringLiteral("GTA-0801"))) << texto.toStdString();
    EXPECT_TRUE(simples.contains(QStringLiteral("Quantidade de animais: 50"))) << texto.toStdString();
    EXPECT_TRUE(simples.contains(QString::fromUtf8("AMOXICILINA 10/03/2025 24/03/2025 Não"))) << texto.toStdString();
}

// The sow sales: no vaccine box, ticked, and no medicine or vaccine section.
TEST_F(BoletimSanitarioManejo, DaVendaDeMatrizesSemVacinas) {
    // the sales list shows the plain sales
    r.Executa(QStringLiteral("UPDATE emrVenda SET flTipo = 'N' WHERE cdCargaAnimal = %1").arg(TCargasBoletim::CargaMatrizes));
    QString texto;
    ASSERT_TRUE(abre(0, 5, QStringLiteral("cdVenda"), r.VendaM1, [&](TfmrFiltroRelBoletimSanitario& d) {
        EXPECT_EQ(d.seGTA->text(), QStringLiteral("GTA-0803"));
        EXPECT_TRUE(d.ckInfoVacinas->isHidden());
        EXPECT_TRUE(d.ckInfoVacinas->Checked());
        texto = visualiza(d);
    }));
    ASSERT_FALSE(texto.isEmpty()) << mensagens.join(" | ").toStdString();
    const QString simples = texto.simplified();
    EXPECT_TRUE(simples.contains(QStringLiteral("Quantidade de animais: 2"))) << texto.toStdString();
    EXPECT_FALSE(simples.contains(QStringLiteral("Vacinas")));
    EXPECT_FALSE(simples.contains(QStringLiteral("AMOXICILINA")));
}

// A movement handed over (the selection sales) is looked up on the selection column, which the
// main edition leaves empty: nothing is chosen, the load is not taken instead.
TEST_F(BoletimSanitarioManejo, MovimentoPreSelecionadoNaoEscolheACarga) {
    TfmrFiltroRelBoletimSanitario d(nullptr, &r.Conexao());
    d.Fase = 6;
    d.cdCargaAnimal = TCargasBoletim::CargaGTA;
    d.cdMovAnimais = cargas.movimento30;
    d.FormShow();
    EXPECT_TRUE(d.seGTA->text().isEmpty());
    d.cdMovAnimais = 0;
    TfmrFiltroRelBoletimSanitario e(nullptr, &r.Conexao());
    e.Fase = 6;
    e.cdCargaAnimal = TCargasBoletim::CargaGTA;
    e.FormShow();
    EXPECT_EQ(e.seGTA->text(), QStringLiteral("GTA-0801"));
}

}  // namespace
