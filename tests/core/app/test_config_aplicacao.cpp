/*
 * Checks how the program's file name leads to the ini file that names the initial database type,
 * with Access as the fallback.
 */
#include "core/app/vdConfigAplicacao.h"
#include "support/AmbienteTeste.h"

#include <gtest/gtest.h>

TEST(ConfigAplicacao, TipoDeBancoInicialPeloArquivoDoPrograma) {
    TAmbienteTeste amb;
    EXPECT_EQ(LeTipoBancoInicial("MIREL.EXE", amb.Pasta()), TvdcaDBType::vdcaDBtypeMSAccess) << "sem arquivo";
    amb.EscreveArquivo("MIREL.ini", "[DataBase Type]\r\nDBType=Firebird\r\n");
    EXPECT_EQ(LeTipoBancoInicial("MIREL.EXE", amb.Pasta()), TvdcaDBType::vdcaDBtypeFirebird);
    EXPECT_EQ(LeTipoBancoInicial("mirel.exe", amb.Pasta()), TvdcaDBType::vdcaDBtypeMSAccess)
        << "extensão minúscula: o arquivo lido é mirel.exe.ini";
    // Section, key and value are all matched without regard to case.
    amb.EscreveArquivo("mirel.exe.ini", "[database type]\r\ndbtype=FIREBIRD\r\n");
    EXPECT_EQ(LeTipoBancoInicial("mirel.exe", amb.Pasta()), TvdcaDBType::vdcaDBtypeFirebird);
    // A name without extension just gains ".ini", and an empty DBType counts as Access.
    amb.EscreveArquivo("mirel.ini", "[DataBase Type]\r\nDBType=\r\n");
    EXPECT_EQ(LeTipoBancoInicial("mirel", amb.Pasta()), TvdcaDBType::vdcaDBtypeMSAccess);
}
