#pragma once
// The benchmark farm the BDPORC tests share, made once per suite on the herd fixture: farm 1
// with the serial "SN-00123456", its breed mapped to "LD", causes mapped for exits (9001 "D1",
// 9002 "MU") and piglet losses (9004 "AP"), the fixture's sows and boar plus:
//   boar R2 "123@1" / "ABCDEFGHIJKL" (sold 01/12/2024) and boar R3 "R03" (died 01/03/2024);
//   sow 104: cycle 1 with three services by R2, cycle 2 aborted on 15/10/2024, cycle 2 again
//     farrowed and weaned, died 01/04/2025;
//   sow 105: cycle 1 closed, cycle 2 open (farrowed, a piglet death, a partial weaning), sold;
//   sow 107 without a breed, died 01/07/2024; sow 108 entering after today; a death of 102
//     after today.
// Messages shown are kept and answered from a queue.
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/text/Mensagem.h"
#include "data/herd/mrCustomSQL.h"
#include "support/RebanhoTeste.h"
#include "support/ValoresBanco.h"

#include <QDate>
#include <QStringList>
#include <deque>
#include <gtest/gtest.h>

namespace TesteBDPORC {

// Farm 1's file as the benchmark reads it: boars first, then the sows; each animal's entry,
// exits, then its closed cycles.
inline const QStringList kArquivoGranja1 = {
    "A;A1;01123456;R01;;;;2;;LD;05/01/24;;;;;;;",
    "A;A1;01123456;123;ABCDEFGHIJ;01/05/22;;2;;LD;10/01/23;;;150,2;;;2000,0;",
    "BA;01123456;123;ABCDEFGHIJ;01/05/22;;0;01/12/24;D1;250,0;1800,0",
    "A;A1;01123456;R03;;;;2;;LD;01/02/24;;;;;;;",
    "BA;01123456;R03;;;;2;01/03/24;MU;300,0;",
    // 101
    "A;A1;01123456;101;;24/06/23;;1;LD;;10/01/24;;;;;;;",
    "BA;01123456;101;;24/06/23;0;0;10/01/25;D1;210,0;850,5",
    "C;01123456;101;;24/06/23;1;;;R01;;;1;20/02/24;07:30;2;0;180,5",
    "C;01123456;101;;24/06/23;1;;;R01;;;2;21/02/24;07:30;1;0;180,5",
    "P;01123456;101;;24/06/23;1;14/06/24;12;0;;;;;;0;",
    "RE;01123456;101;;24/06/23;1;;2;;;;",
    "L;01123456;101;;24/06/23;1;;1;AP;;;",
    "D;01123456;101;;24/06/23;1;05/07/24;9;;",
    "C;01123456;101;;24/06/23;2;;;R01;;;1;01/08/24;07:30;2;0;180,5",
    "P;01123456;101;;24/06/23;2;23/11/24;13;0;;;;;;0;",
    "D;01123456;101;;24/06/23;2;14/12/24;12;;",
    // 102: the nurse litter gives no farrowing line; both weanings of cycle 1 in one line
    "A;A1;01123456;102;;29/06/23;;1;LD;;15/01/24;;;;;;;",
    "C;01123456;102;;29/06/23;1;;;R01;;;1;25/02/24;07:30;2;0;180,5",
    "P;01123456;102;;29/06/23;1;18/06/24;10;0;;;;;;0;",
    "AD;01123456;102;;29/06/23;1;;2;;;;",
    "D;01123456;102;;29/06/23;1;30/07/24;18;;",
    // 103: bought pregnant, her only cycle still open
    "A;A3;01123456;103;;14/08/23;;1;LD;;01/03/24;;;;;;;",
    // 104: the abortion in cycle 2 moves the next mating to cycle 3; her exit takes cycle 3
    "A;A1;01123456;104;ABCDEFGHIJ;14/09/23;;1;LD;;01/04/24;;;;;;;",
    "BA;01123456;104;ABCDEFGHIJ;14/09/23;3;2;01/04/25;MU;230,0;",
    "C;01123456;104;ABCDEFGHIJ;14/09/23;1;;;123;ABCDEFGHIJ;01/05/22;1;10/04/24;07:30;2;0;180,5",
    "C;01123456;104;ABCDEFGHIJ;14/09/23;1;;;123;ABCDEFGHIJ;01/05/22;2;11/04/24;07:30;2;0;180,5",
    "C;01123456;104;ABCDEFGHIJ;14/09/23;1;;;123;ABCDEFGHIJ;01/05/22;3;12/04/24;07:30;1;0;180,5",
    "P;01123456;104;ABCDEFGHIJ;14/09/23;1;02/08/24;11;3;;;16,5;;;1;9",
    "D;01123456;104;ABCDEFGHIJ;14/09/23;1;25/08/24;10;175,0;65,4",
    "C;01123456;104;ABCDEFGHIJ;14/09/23;2;;;R01;;;1;01/09/24;07:30;2;0;180,5",
    "AB;01123456;104;ABCDEFGHIJ;14/09/23;2;15/10/24;0;",
    "C;01123456;104;ABCDEFGHIJ;14/09/23;3;;;R01;;;1;25/10/24;07:30;2;0;180,5",
    "P;01123456;104;ABCDEFGHIJ;14/09/23;3;16/02/25;12;0;;;;;;0;",
    "D;01123456;104;ABCDEFGHIJ;14/09/23;3;09/03/25;11;;",
    // 105: cycle 2 is open (a partial weaning only): nothing of it
    "A;A1;01123456;105;;14/10/23;;1;LD;;01/05/24;;;;;;;",
    "BA;01123456;105;;14/10/23;2;0;05/02/25;D1;210,0;700,0",
    "C;01123456;105;;14/10/23;1;;;R01;;;1;10/05/24;07:30;2;0;180,5",
    "P;01123456;105;;14/10/23;1;01/09/24;10;0;;;;;;0;",
    "D;01123456;105;;14/10/23;1;22/09/24;9;;",
    // 107: no breed, so no entry line
    "BA;01123456;107;;14/11/23;0;2;01/07/24;MU;;",
};

// The lines in Windows-1252 (they are ASCII), CR LF after each.
inline QByteArray BytesArquivo(const QStringList& linhas) {
    QByteArray r;
    for (const QString& l : linhas) r += l.toLatin1() + "\r\n";
    return r;
}

class Base : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        amb = new TAmbienteTeste;
        rebanho = new TRebanhoTeste(*amb);
        mrSQLFirebird.RegistraTabelasTemp();
        TRebanhoTeste& r = *rebanho;
        const auto x = [&](const QString& sql) { r.Executa(sql); };
        const auto n = [](int v) { return QString::number(v); };
        x(QStringLiteral("UPDATE emrConfig SET nuSerie = 'SN-00123456'"));
        x(QStringLiteral("INSERT INTO ecusBDPorcRaca (cdBDPorcRaca, nmBDPorcRaca) VALUES ('LD', 'LANDRACE')"));
        x(QStringLiteral("INSERT INTO ecusBDPorcRaca (cdBDPorcRaca, nmBDPorcRaca) VALUES ('LW', 'LARGE WHITE')"));
        x(QStringLiteral("INSERT INTO ecusBDPorcCausaReprodutor (cdBDPorcCausaReprod, nmBDPorcCausaReprod) VALUES ('D1', 'DESCARTE')"));
        x(QStringLiteral("INSERT INTO ecusBDPorcCausaReprodutor (cdBDPorcCausaReprod, nmBDPorcCausaReprod) VALUES ('MU', 'MUERTE')"));
        x(QStringLiteral("INSERT INTO ecusBDPorcCausaLeitao (cdBDPorcCausaLeitao, nmBDPorcCausaLeitao) VALUES ('AP', 'APLASTAMIENTO')"));
        x(QStringLiteral("UPDATE emrRaca SET cdBDPorcRaca = 'LD' WHERE cdRaca = 901"));
        x(QStringLiteral("INSERT INTO emrCausa (cdCausa, nmCausa, flMatriz, flReprodutor, flSituacao, cdBDPorcCausaReprod) "
                         "VALUES (9001, 'DESCARTE', 'S', 'S', 'A', 'D1')"));
        x(QStringLiteral("INSERT INTO emrCausa (cdCausa, nmCausa, flMatriz, flReprodutor, flSituacao, cdBDPorcCausaReprod) "
                         "VALUES (9002, 'MORTE', 'S', 'S', 'A', 'MU')"));
        x(QStringLiteral("INSERT INTO emrCausa (cdCausa, nmCausa, flSituacao) VALUES (9003, 'SEM MAPEAMENTO', 'A')"));
        x(QStringLiteral("INSERT INTO emrCausa (cdCausa, nmCausa, flLeitaoLactante, flSituacao, cdBDPorcCausaLeitao) "
                         "VALUES (9004, 'ESMAGAMENTO', 'S', 'A', 'AP')"));
        x(QStringLiteral("UPDATE emrVenda SET cdCausa = 9001, Valor = 850.5 WHERE cdVenda = ") + n(r.VendaM1));

        R2 = r.InsereReprodutor(QStringLiteral("123@1"), QDate(2023, 1, 10));
        x(QStringLiteral("UPDATE emrReprodutor SET Id2 = 'ABCDEFGHIJKL', dtNascimento = '2022-05-01', PesoEntrada = 150.2, "
                         "vlCompra = 2000 WHERE cdReprodutor = ") + n(R2));
        const int vendaR2 = r.InsereVenda(0, QDate(2024, 12, 1), {}, R2);
        x(QStringLiteral("UPDATE emrVenda SET cdCausa = 9001, PesoSaida = 250, Valor = 1800 WHERE cdVenda = ") + n(vendaR2));
        R3 = r.InsereReprodutor(QStringLiteral("R03"), QDate(2024, 2, 1));
        x(QStringLiteral("UPDATE emrReprodutor SET PesoSaida = 300 WHERE cdReprodutor = ") + n(R3));
        const int morteR3 = r.InsereOcorrencia(0, 1, QDate(2024, 3, 1), {}, R3);
        x(QStringLiteral("UPDATE emrOcorrencia SET cdCausa = 9002 WHERE cdOcorrencia = ") + n(morteR3));

        // 104: three services, an abortion in cycle 2, cycle 2 again, death
        M4 = r.InsereMatriz(QStringLiteral("104"), QDate(2024, 4, 1));
        x(QStringLiteral("UPDATE emrMatriz SET Id2 = 'ABCDEFGHIJKL', nuCiclos = 2, PesoSaida = 230 WHERE cdMatriz = ") + n(M4));
        const int c1 = r.InsereCobertura(M4, 1, QDate(2024, 4, 10));
        r.InsereMonta(c1, 1, QDate(2024, 4, 10));
        r.InsereMonta(c1, 2, QDate(2024, 4, 11));
        r.InsereMonta(c1, 3, QDate(2024, 4, 12), false);
        x(QStringLiteral("UPDATE emrMonta SET cdReprodutor = ") + n(R2) + QStringLiteral(" WHERE cdCobertura = ") + n(c1));
        const int p1 = r.InserePartos(M4, c1, 1, QDate(2024, 8, 2), 11);
        x(QStringLiteral("UPDATE emrParto SET PesoMedioNascimento = 1.5, nuMumificado = 1, nuNatimorto = 2, nuMortoAoNascer = 1 "
                         "WHERE cdParto = ") + n(p1));
        const int d1 = r.InsereDesmame(M4, c1, 1, QDate(2024, 8, 25), 10);
        x(QStringLiteral("UPDATE emrDesmame SET PesoMatriz = 175, PesoLeitegada = 65.4 WHERE cdDesmame = ") + n(d1));
        const int c2a = r.InsereCobertura(M4, 2, QDate(2024, 9, 1));
        r.InsereMonta(c2a, 1, QDate(2024, 9, 1));
        const int aborto = r.InsereOcorrencia(M4, 4, QDate(2024, 10, 15));
        x(QStringLiteral("UPDATE emrOcorrencia SET cdCobertura = ") + n(c2a) + QStringLiteral(" WHERE cdOcorrencia = ") + n(aborto));
        const int c2b = r.InsereCobertura(M4, 2, QDate(2024, 10, 25));
        r.InsereMonta(c2b, 1, QDate(2024, 10, 25));
        r.InserePartos(M4, c2b, 2, QDate(2025, 2, 16), 12);
        r.InsereDesmame(M4, c2b, 2, QDate(2025, 3, 9), 11);
        const int morte4 = r.InsereOcorrencia(M4, 1, QDate(2025, 4, 1));
        x(QStringLiteral("UPDATE emrOcorrencia SET cdCausa = 9002 WHERE cdOcorrencia = ") + n(morte4));

        // 105: cycle 1 closed, cycle 2 open, sold
        M5 = r.InsereMatriz(QStringLiteral("105"), QDate(2024, 5, 1));
        x(QStringLiteral("UPDATE emrMatriz SET nuCiclos = 2 WHERE cdMatriz = ") + n(M5));
        const int c51 = r.InsereCobertura(M5, 1, QDate(2024, 5, 10));
        r.InsereMonta(c51, 1, QDate(2024, 5, 10));
        r.InserePartos(M5, c51, 1, QDate(2024, 9, 1), 10);
        r.InsereDesmame(M5, c51, 1, QDate(2024, 9, 22), 9);
        const int c52 = r.InsereCobertura(M5, 2, QDate(2024, 9, 28));
        r.InsereMonta(c52, 1, QDate(2024, 9, 28));
        const int p52 = r.InserePartos(M5, c52, 2, QDate(2025, 1, 20), 8);
        r.InsereMorteLeitao(p52, QDate(2025, 1, 25), 2);
        r.InsereDesmame(M5, c52, 2, QDate(2025, 2, 1), 3, true);
        const int venda5 = r.InsereVenda(M5, QDate(2025, 2, 5));
        x(QStringLiteral("UPDATE emrVenda SET cdCausa = 9001, Valor = 700 WHERE cdVenda = ") + n(venda5));

        // 107 without a breed; 108 enters after today; 102 dies after today
        M7 = r.InsereMatriz(QStringLiteral("107"), QDate(2024, 6, 1));
        x(QStringLiteral("UPDATE emrMatriz SET cdRaca = NULL WHERE cdMatriz = ") + n(M7));
        const int morte7 = r.InsereOcorrencia(M7, 1, QDate(2024, 7, 1));
        x(QStringLiteral("UPDATE emrOcorrencia SET cdCausa = 9002 WHERE cdOcorrencia = ") + n(morte7));
        r.InsereMatriz(QStringLiteral("108"), QDate::currentDate().addDays(5));
        const int futura = r.InsereOcorrencia(r.M2, 1, QDate::currentDate().addDays(10));
        x(QStringLiteral("UPDATE emrOcorrencia SET cdCausa = 9002 WHERE cdOcorrencia = ") + n(futura));

        x(QStringLiteral("UPDATE emrMovAnimais SET cdCausa = 9004 WHERE cdFase = 2 AND flTipo = 'O'"));
    }
    static void TearDownTestSuite() {
        delete rebanho;
        rebanho = nullptr;
        delete amb;
        amb = nullptr;
    }
    void SetUp() override {
        vdAplicacao.SetEmpresa(QStringLiteral("1"));
        vdAplicacao.SetADOConnection(&conexao());
        DefineRespostaMensagens([this](TvdMsgType, const QString& texto) {
            mensagens << texto;
            if (respostas.empty()) return 6;
            const int r = respostas.front();
            respostas.pop_front();
            return r;
        });
    }
    void TearDown() override { DefineRespostaMensagens(nullptr); }

    static TvdConnection& conexao() { return rebanho->Conexao(); }
    static QString valor(const QString& sql) { return ValorTexto(conexao(), sql); }

    static inline TAmbienteTeste* amb = nullptr;
    static inline TRebanhoTeste* rebanho = nullptr;
    static inline int R2 = 0, R3 = 0, M4 = 0, M5 = 0, M7 = 0;
    QStringList mensagens;
    std::deque<int> respostas;
};

}  // namespace TesteBDPORC
