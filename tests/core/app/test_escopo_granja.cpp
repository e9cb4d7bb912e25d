// Another farm made current for one step: its code (and with it the farm condition), its
// production system and its hospital setting, all put back however the step ends.
#include "core/app/EscopoGranja.h"
#include "core/app/GlobaisGranja.h"
#include "core/app/GranjasExcluidas.h"

#include <gtest/gtest.h>
#include <stdexcept>

TEST(EscopoGranja, TrocaAGranjaEVoltaMesmoComErro) {
    const TGlobaisGranja salvo = ContextoGranja;
    DefineEmpresaGlobais(ContextoGranja, QStringLiteral("1"));
    ContextoGranja.flSPS = QStringLiteral("U");
    ContextoGranja.flHospital = QStringLiteral("V");
    try {
        TEscopoGranja escopo;
        escopo.Troca(QStringLiteral("2"), QStringLiteral("T"));
        escopo.DefineHospital(QStringLiteral("N"));
        EXPECT_EQ(FiltroEmpresa(), QStringLiteral("cdEmpresa = 2"));
        EXPECT_EQ(ContextoGranja.flSPS, QStringLiteral("T"));
        EXPECT_EQ(escopo.EmpresaAnterior(), QStringLiteral("1"));
        throw std::runtime_error("falha no meio");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(ContextoGranja.cdEmpresa, QStringLiteral("1"));
    EXPECT_EQ(FiltroEmpresa(), QStringLiteral("cdEmpresa = 1"));
    EXPECT_EQ(ContextoGranja.flSPS, QStringLiteral("U"));
    EXPECT_EQ(ContextoGranja.flHospital, QStringLiteral("V"));
    ContextoGranja = salvo;
}

TEST(EscopoGranja, ConsumoDeVacinaPelaCompraVolta) {
    const TGlobaisGranja salvo = ContextoGranja;
    DefineEmpresaGlobais(ContextoGranja, QStringLiteral("1"));
    ContextoGranja.flConsumoVacinaPelaCompra = false;
    {
        TEscopoGranja escopo;
        escopo.Troca(QStringLiteral("2"), QStringLiteral("U"));
        escopo.DefineConsumoVacinaPelaCompra(true);
        EXPECT_TRUE(ContextoGranja.flConsumoVacinaPelaCompra);
    }
    EXPECT_FALSE(ContextoGranja.flConsumoVacinaPelaCompra);
    EXPECT_EQ(ContextoGranja.cdEmpresa, QStringLiteral("1"));
    ContextoGranja = salvo;
}

// The consolidated view narrowed by a report's farm choice: farm 0 and each farm not chosen
// are left out of the farm condition, until the scope ends or the farm changes.
TEST(EscopoGranja, GranjasExcluidasDoConsolidadoVoltam) {
    const TGlobaisGranja salvo = ContextoGranja;
    DefineEmpresaGlobais(ContextoGranja, QStringLiteral("0"));
    const QString todas = FiltroEmpresa();
    TGlobaisGranja outra;
    DefineEmpresaGlobais(outra, QStringLiteral("0"));
    EXPECT_EQ(todas, PegaFiltroTodasGranjas());
    {
        TEscopoGranja escopo;
        GranjasExcluidasConsolidado() = {2, 3};
        EXPECT_EQ(FiltroEmpresa(), QStringLiteral("cdEmpresa NOT IN (0,2,3)"));
        EXPECT_EQ(FiltroEmpresa(TGranjaZero::SoAGranjaZero), QStringLiteral("cdEmpresa = 0"));
        EXPECT_EQ(FiltroEmpresa(outra), todas) << "only the current farm's condition";
    }
    EXPECT_EQ(FiltroEmpresa(), todas);
    GranjasExcluidasConsolidado() = {5};
    DefineEmpresaGlobais(ContextoGranja, QStringLiteral("1"));
    DefineEmpresaGlobais(ContextoGranja, QStringLiteral("0"));
    EXPECT_EQ(FiltroEmpresa(), todas) << "a change of farm clears the choice";
    EXPECT_EQ(MontaFiltroGranjasExcluidas({}), QStringLiteral("cdEmpresa NOT IN (0)"));
    EXPECT_EQ(MontaFiltroGranjasExcluidas({0, 7}), QStringLiteral("cdEmpresa NOT IN (0,7)"));
    ContextoGranja = salvo;
}
