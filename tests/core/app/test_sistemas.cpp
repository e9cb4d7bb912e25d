/*
 * Checks that the factory finds an edition by program file name or by code, and that each
 * edition's descriptor carries its own title, database names and connection section.
 */
#include "core/util/Sistemas.h"

#include <gtest/gtest.h>

TEST(FabricaSistema, EdicaoPeloArquivoDoPrograma) {
    struct Caso { const char* arquivo; int codigo; };
    // Code 0 marks the names that must give no edition. Case is ignored and ".EXE" may be left
    // out, but the rest has to match entirely: "MIREL.EXE.BAK" finds nothing.
    const Caso casos[] = {
        {"MIREL.EXE", 10},       {"mirel.exe", 10},  {"mirel_mult.exe", 12}, {"MIREL_MULT.EXE", 12},
        {"mirel", 10},           {"mirel_mult", 12}, {"MIREL.EXE.BAK", 0},   {"outro.exe", 0},
        {"", 0},
    };
    for (const Caso& c : casos) {
        ISistemaPtr s = TFabricaSistema::GetSistemaPorArquivo(QString::fromLatin1(c.arquivo));
        if (c.codigo == 0) EXPECT_FALSE(s) << c.arquivo;
        else {
            // Fatal, because the next line dereferences the pointer.
            ASSERT_TRUE(s) << c.arquivo;
            EXPECT_EQ(s->GetCodigo(), c.codigo) << c.arquivo;
        }
    }
}

TEST(FabricaSistema, DescritoresDasEdicoes) {
    // 11 lies between two valid codes and still gives null, not the nearest edition.
    EXPECT_FALSE(TFabricaSistema::GetSistema(11));
    ISistemaPtr mirel = TFabricaSistema::GetSistema(10);
    ASSERT_TRUE(mirel);
    EXPECT_EQ(mirel->GetTitulo(), "Mirel Comercial");
    EXPECT_EQ(mirel->GetNomeBanco(), "bdmr");
    EXPECT_EQ(mirel->GetNomeBancoDemonstracao(), "bdmrDemonstracao");
    EXPECT_EQ(mirel->GetSecaoConexao(), "ConexaoMirel");
    EXPECT_EQ(mirel->GetCorTema(), QColor(0, 176, 245));
    ISistemaPtr mult = TFabricaSistema::GetSistema(12);
    ASSERT_TRUE(mult);
    EXPECT_EQ(mult->GetTitulo(), "Mirel Multiplicadora");
    EXPECT_EQ(mult->GetNomeBanco(), "bdmrMult");
    EXPECT_EQ(mult->GetNomeBancoDemonstracao(), "bdmrDemonstracaoMULT");
    EXPECT_EQ(mult->GetSecaoConexao(), "ConexaoMULT");
}
