// The farm settings have one home: a change of farm loaded into the farm globals is what
// the herd code, the herd statements and the room form see, with nothing left from before.
#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/herd/Fases.h"
#include "core/herd/GranjaRebanho.h"
#include "data/herd/ContextoGranja.h"
#include "registrations/CadSala.h"
#include "registrations/TfmrCadSalaIAE.h"
#include "support/BancoFazenda.h"
#include "ui/controls/TGroupBox.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

// Works on the real global ContextoGranja and the real application object, so the globals are
// copied before each test and put back afterwards. Without that, the farm chosen here would leak
// into the tests that run next.
class TGranjaUnica : public ::testing::Test {
protected:
    void SetUp() override {
        m_globais = ContextoGranja;
        vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
        vdAplicacao.SetUsuario(QStringLiteral("0"));
        vdAplicacao.SetSistema(QStringLiteral("10"));
        vdAplicacao.SetADOConnection(&banco.Conexao());
        auto& c = banco.Conexao();
        // The farms differ in system, location, sow weight and the naming flags, so a reader that
        // kept the previous farm's value would show it. Nursery is on in both, which makes it the
        // last phase of farm 2.
        c.ExecutaComando(
            "INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa, flSPS, flLocalizacao, flReproducao, flCreche, flRecria, "
            "flTerminacao, flPesoMatriz, flNome1, flNome4, flID1) VALUES (1, 'UM', 'C', 'A', 'S', 'S', 'S', 'S', 'S', 'M', 'H', 'M')");
        c.ExecutaComando(
            "INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa, flSPS, flLocalizacao, flReproducao, flCreche, flRecria, "
            "flTerminacao, flPesoMatriz, flNome1, flNome4, flID1) VALUES (2, 'DOIS', 'T', 'N', 'N', 'S', 'N', 'N', 'N', 'L', 'E', 'T')");
        // Goals are inserted for farm 1 alone. Farm 2 has to fall back to the built-in values, 114
        // days of gestation and 0 for IdadeSaida_C, instead of keeping 116 and 63.
        c.ExecutaComando("INSERT INTO emrMetaSuino (cdMetaSuino, cdEmpresa, DiasGestacao_R, IdadeSaida_C) VALUES (901, 1, 116, 63)");
    }
    void TearDown() override {
        // The database belongs to the fixture and dies with it, so the application must let go of
        // its connection here.
        vdAplicacao.SetADOConnection(nullptr);
        ContextoGranja = m_globais;
    }
    // What the main window does at login and at each change of farm.
    void Escolhe(const QString& cd) {
        // The order matters: the load receives the globals but no farm code as an argument, so the
        // code has to be in place in both the application and the globals before the farm's data
        // is read.
        vdAplicacao.SetEmpresa(cd);
        DefineEmpresaGlobais(ContextoGranja, cd);
        CarregaDadosGranja(banco.Conexao(), ContextoGranja, false);
    }

    // amb is declared before banco because banco is built from it, and members are destroyed in
    // the reverse order.
    TAmbienteTeste amb;
    TBancoFazenda banco{amb};
    TGlobaisGranja m_globais;
};

// One reader of the farm settings with the text it must give for each farm. le is a function and
// not a stored value, so it reads the globals again at every round of the test.
struct TVista {
    const char* nome;
    std::function<QString()> le;
    const char* granja1;
    const char* granja2;
};

TEST_F(TGranjaUnica, TrocaDeGranjaChegaATodosOsLeitores) {
    const auto n = [](auto v) { return QString::number(v); };
    // Several rows ask for the same setting through different paths: the globals, the herd
    // functions and the room settings. Booleans are turned into "1" and "0" so that one comparison
    // serves the whole table. The last phase, for instance, is 6 on farm 1, which has finishing,
    // and 4 on farm 2, which stops at nursery.
    const TVista vistas[] = {
        {"globais flSPS", [] { return ContextoGranja.Flag(QStringLiteral("flSPS")); }, "C", "T"},
        {"rebanho flSPS", [] { return ContextoGranja.flSPS; }, "C", "T"},
        {"contexto flSPS", [] { return ContextoGranja.flSPS; }, "C", "T"},
        {"sala flSPS", [] { return ConfigGranjaSala().flSPS; }, "C", "T"},
        {"sala flLocalizacao", [] { return ConfigGranjaSala().flLocalizacao; }, "A", "N"},
        {"sala usa fases", [] { return QString::number(UsaFasesSala(ConfigGranjaSala())); }, "1", "0"},
        {"sala reprodução visível",
         [] { return QString::number(FasesVisiveisSala(ConfigGranjaSala(), QStringLiteral("10")).reproducao); }, "1", "0"},
        {"rebanho lotes em salas", [] { return QString::number(TipoGranjaAL()); }, "1", "0"},
        {"rebanho última fase", [n] { return n(RetornaUltimaFaseLote()); }, "6", "4"},
        {"contexto última fase", [n] { return n(ContextoGranja.UltimaFaseLote()); }, "6", "4"},
        {"contexto peso matriz", [] { return ContextoGranja.flPesoMatriz; }, "S", "N"},
        {"rebanho marrã", [] { return TermoMarra(); }, "Marrã", "Leitoa"},
        {"contexto marrã", [] { return ContextoGranja.TermoMarra(); }, "Marrã", "Leitoa"},
        {"globais marrã", [] { return ContextoGranja.Nome1.singular; }, "Marrã", "Leitoa"},
        {"contexto hospital", [] { return ContextoGranja.TermoHospital(); }, "Hospital", "Enfermaria"},
        {"rebanho identificação", [] { return ContextoGranja.flID1; }, "M", "T"},
        {"globais identificação", [] { return ContextoGranja.ID1.nome; }, "Mossa", "Tatuagem"},
        // Farm 2 has no goals: the built-in ones, not farm 1's.
        {"contexto gestação", [n] { return n(ContextoGranja.DiasGestacao_R); }, "116", "114"},
        {"rebanho gestação", [n] { return n(ContextoGranja.Meta(QStringLiteral("DiasGestacao_R"))); }, "116", "114"},
        {"rebanho idade saída", [n] { return n(ContextoGranja.Meta(QStringLiteral("IdadeSaida_C"))); }, "63", "0"},
    };
    Escolhe(QStringLiteral("1"));
    for (const auto& v : vistas) EXPECT_EQ(v.le(), QString::fromUtf8(v.granja1)) << v.nome;
    Escolhe(QStringLiteral("2"));
    for (const auto& v : vistas) EXPECT_EQ(v.le(), QString::fromUtf8(v.granja2)) << v.nome;
    // Going back to farm 1 checks the other direction: values that farm 2 left at a default, such
    // as IdadeSaida_C at 0, must be loaded again as 63.
    Escolhe(QStringLiteral("1"));
    for (const auto& v : vistas) EXPECT_EQ(v.le(), QString::fromUtf8(v.granja1)) << v.nome << " (de volta)";
}

TEST_F(TGranjaUnica, FormularioDeSalasAbertoDepoisDaTroca) {
    // Prepares a room form for insertion without showing it. The unique_ptr owns it, so deletion
    // on close is switched off.
    const auto abre = [this] {
        auto f = std::make_unique<TfmrCadSalaIAE>();
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->SetOperacao('I');
        f->SetConexao(&banco.Conexao());
        f->PreparaTela();
        return f;
    };
    Escolhe(QStringLiteral("1"));
    {
        auto f = abre();
        // isHidden tells whether the box was hidden explicitly. isVisible would be false here for
        // both farms, because the form itself is not shown.
        EXPECT_FALSE(f->gbFases->isHidden());
        EXPECT_EQ(f->FaseMarcada(), FaseSala::Reproducao);
    }
    // The first form is already destroyed by the block above, so the second one is prepared
    // entirely with farm 2's settings.
    Escolhe(QStringLiteral("2"));
    auto f = abre();
    EXPECT_TRUE(f->gbFases->isHidden());  // farm 2 does not place animals in rooms
    // The phase is still set although its box is hidden, so it has to come from the production
    // system and not from a choice by the user.
    EXPECT_EQ(f->FaseMarcada(), FaseSala::Terminacao);  // finishing system
}

}  // namespace
