/*
 * Fills a herd database with the rows a sanitary bulletin is worked out from. The constructor does
 * it in one go: company data, two lots with their animals, three loads and the sales tied to them,
 * then medicines, their applications and one medicated ration. The static helpers each insert one
 * row through the given TRebanhoTeste, while venda also reads the loading date of the object. A
 * test builds this after the herd fixture and finds the rows by the constants and the stored
 * movement keys.
 */
#pragma once
// Loads of animals leaving farm 1 of the herd fixture, for the sanitary bulletin, with every
// value worked out by hand. Loading day 20/03/2025.
//   load 801 (GTA "GTA-0801", issued 19/03): lot 70 (finishing, phase 6) sales of 30 and 20
//            animals (quantity 50); feed withdrawn 19/03 at 18:00;
//   load 802 (no GTA): a sale of 10 of lot 70 (never in the bulletin);
//   load 803 (GTA "GTA-0803"): the sales of sows 101 and 102 (quantity 2).
// Launches on lot 70 (consumption 'U'):
//   vaccine CIRCOVAC, 21 days, on 01/02 -> release 22/02: 'Sim';
//   medicine AMOXICILINA, 14 days, on 10/03 (10 days before loading) -> release 24/03: 'Não';
//   medicine ENROFLOXACINA, 10 days, on 01/03 and 10/03 -> release 20/03: 'Sim';
//   medicated feed: the ration eaten on 15/03, produced with TILOSINA (ingredient group 9,
//   3 days) -> release 18/03: 'Sim'.
// Not in the bulletin: a medicine on lot 71 (not loaded), one of farm 2, an adjustment on lot 70.
#include "support/RebanhoTeste.h"

#include <QDate>

struct TCargasBoletim {
    static constexpr int Lote = 70, LoteFora = 71;
    static constexpr int CargaGTA = 801, CargaSemGTA = 802, CargaMatrizes = 803;
    // Keys of the three sales in emrMovAnimais, named by their quantity and set by the
    // constructor.
    int movimento30 = 0, movimento20 = 0, movimento10 = 0;
    // venda uses this date, but carga and the second sow's sale have the same day written in their
    // own code, so a change must be made in all three places.
    QDate carregamento{2025, 3, 20};

    explicit TCargasBoletim(TRebanhoTeste& r) {
        r.Executa(QStringLiteral("UPDATE emrEmpresa SET nmProprietario = 'JOAO PROPRIETARIO', nmResponsavelTecnico = 'DRA ANA VETERINARIA', "
                                 "nmCRMV = 'SC-1234', nmOrgaoEstadual = '4321', nmGeoreferenciamento = '27S 49W', "
                                 "nmResponsavelTecnicoOutro = 'PEDRO OUTRO', flResponsavelBoletim = 0, flSPS = 'C' WHERE cdEmpresa = 1"));
        r.InsereLote(Lote, QStringLiteral("6"));
        r.InsereLote(LoteFora, QStringLiteral("6"));
        // Lot 70 takes in 100 animals and sells 30 + 20 + 10 = 60, so 40 remain.
        r.InsereMovimento({Lote, 6, QStringLiteral("C"), QDate(2025, 1, 10), 100, QDate(2024, 10, 1)});
        r.InsereMovimento({LoteFora, 6, QStringLiteral("C"), QDate(2025, 1, 10), 40, QDate(2024, 10, 1)});
        carga(r, CargaGTA, QStringLiteral("'GTA-0801'"), QStringLiteral("'2025-03-19'"));
        carga(r, CargaSemGTA, QStringLiteral("NULL"), QStringLiteral("NULL"));
        carga(r, CargaMatrizes, QStringLiteral("'GTA-0803'"), QStringLiteral("'2025-03-19'"));
        movimento30 = venda(r, 30, CargaGTA);
        movimento20 = venda(r, 20, CargaGTA);
        movimento10 = venda(r, 10, CargaSemGTA);
        // One sow's sale is already in the herd fixture and only gets its load; the other has to
        // be inserted first.
        r.Executa(QStringLiteral("UPDATE emrVenda SET cdCargaAnimal = %1 WHERE cdVenda = %2").arg(CargaMatrizes).arg(r.VendaM1));
        const int venda2 = r.InsereVenda(r.M2, QDate(2025, 3, 20));
        r.Executa(QStringLiteral("UPDATE emrVenda SET cdCargaAnimal = %1 WHERE cdVenda = %2").arg(CargaMatrizes).arg(venda2));

        produto(r, 901, QStringLiteral("CIRCOVAC"), QStringLiteral("V"), QStringLiteral("CIRCOVIRUS"), 21);
        produto(r, 902, QStringLiteral("AMOXIL 14"), QStringLiteral("M"), QStringLiteral("AMOXICILINA"), 14);
        produto(r, 903, QStringLiteral("ENRO 10"), QStringLiteral("M"), QStringLiteral("ENROFLOXACINA"), 10);
        aplica(r, 9101, 901, QStringLiteral("2025-02-01"), Lote);
        aplica(r, 9102, 902, QStringLiteral("2025-03-10"), Lote);
        // Given twice, and the later date decides: 01/03 + 10 days is 11/03, but 10/03 + 10 days
        // is 20/03. That is the loading day itself, which still counts as released.
        aplica(r, 9103, 903, QStringLiteral("2025-03-01"), Lote);
        aplica(r, 9104, 903, QStringLiteral("2025-03-10"), Lote);
        // This launch and the next two must stay out: another lot, another company, another launch
        // type. On 19/03 with 14 days each would give 02/04, later than the expected 24/03, so one
        // taken in by mistake would show.
        aplica(r, 9105, 902, QStringLiteral("2025-03-19"), LoteFora);
        aplica(r, 9106, 902, QStringLiteral("2025-03-19"), Lote, 2);
        aplica(r, 9107, 902, QStringLiteral("2025-03-19"), Lote, 1, QStringLiteral("0"));

        // MATCHING updates group 9 if it exists already and inserts it if not.
        r.Executa(QStringLiteral("UPDATE OR INSERT INTO efabGrupoIngrediente (cdGrupoIngrediente, nmGrupoIngrediente) "
                                 "VALUES (9, 'MEDICAMENTOS') MATCHING (cdGrupoIngrediente)"));
        r.Executa(QStringLiteral("INSERT INTO efabIngrediente (cdIngrediente, nmIngrediente, cdGrupoIngrediente, nmPrincipioAtivo, nuDiasCarencia) "
                                 "VALUES (970, 'PREMIX TILOSINA', 9, 'TILOSINA', 3)"));
        // A second ingredient, of group 1 and with 0 days, stands beside the medicated one in the
        // same ration.
        r.Executa(QStringLiteral("INSERT INTO efabIngrediente (cdIngrediente, nmIngrediente, cdGrupoIngrediente, nmPrincipioAtivo, nuDiasCarencia) "
                                 "VALUES (971, 'MILHO', 1, 'MILHO', 0)"));
        // Formula rows 960 and 961 put both ingredients into composition 950.
        for (int i : {970, 971})
            r.Executa(QStringLiteral("INSERT INTO efabFormulaRacao (cdFormulaRacao, cdComposicaoRacao, cdIngrediente, qtFormula) "
                                     "VALUES (%1, 950, %2, 10)")
                          .arg(i - 10)
                          .arg(i));
        r.Executa(QStringLiteral("INSERT INTO efabLancamentoRacao (cdLancamentoRacao, cdEmpresa, cdLote, cdFase, flTipoLancamento, "
                                 "dtLancamento, qtRacao) VALUES (9000, 1, %1, 6, 'U', '2025-03-15', -100)")
                      .arg(Lote));
        // The consumption names the lot but no composition, the production names the composition
        // but no lot, and cdOrigemLancamento = 9000 joins them. The path is lot 70, launch 9000,
        // launch 9001, composition 950, ingredient 970, so 15/03 + 3 days gives 18/03.
        r.Executa(QStringLiteral("INSERT INTO efabLancamentoRacao (cdLancamentoRacao, cdEmpresa, cdComposicaoRacao, flTipoLancamento, "
                                 "dtLancamento, qtRacao, cdOrigemLancamento, flGeradoAutomatico) VALUES (9001, 1, 950, 'P', '2025-03-15', "
                                 "100, 9000, 'S')"));
    }

    // `gta` and `dtGta` go into the statement as they are, so the caller writes the quotes or
    // NULL. The loading day and the feed withdrawal are the same for every load.
    static void carga(TRebanhoTeste& r, int codigo, const QString& gta, const QString& dtGta) {
        r.Executa(QStringLiteral("INSERT INTO emrCargaAnimal (cdCargaAnimal, cdEmpresa, GTA, dtGTA, dtCarregamento, dtRetiradaRacao, "
                                 "hrRetiradaRacao) VALUES (%1, 1, %2, %3, '2025-03-20', '2025-03-19', '2025-03-19 18:00:00')")
                      .arg(codigo)
                      .arg(gta, dtGta));
    }
    // The quantity is stored negative because the animals leave the lot: a sale of 30 writes -30.
    // The load is set by a second statement, which needs the key InsereMovimento returns.
    int venda(TRebanhoTeste& r, int quantidade, int carga) {
        TMovimentoTeste m{Lote, 6, QStringLiteral("V"), carregamento, -quantidade, QDate(2024, 10, 1)};
        m.tipoVenda = QStringLiteral("N");
        const int k = r.InsereMovimento(m);
        r.Executa(QStringLiteral("UPDATE emrMovAnimais SET cdCargaAnimal = %1 WHERE cdMovAnimais = %2").arg(carga).arg(k));
        return k;
    }
    // Unlike in carga, the quotes are part of the statement here: texts come bare and may not hold
    // an apostrophe.
    static void produto(TRebanhoTeste& r, int codigo, const QString& nome, const QString& tipo, const QString& principio, int dias) {
        r.Executa(QStringLiteral("INSERT INTO emrVacina (cdVacina, nmVacina, flTipo, nmPrincipioAtivo, nuDiasCarencia, flSituacao, unidadeConsumo) "
                                 "VALUES (%1, '%2', '%3', '%4', %5, 'A', 'dose')")
                      .arg(codigo)
                      .arg(nome, tipo, principio)
                      .arg(dias));
    }
    // `data` is in year-month-day form. arg() fills the lowest free number first, so the calls
    // must keep the order of the placeholders; the pair (data, tipo) fills %4 and %5.
    static void aplica(TRebanhoTeste& r, int codigo, int vacina, const QString& data, int lote, int empresa = 1,
                       const QString& tipo = QStringLiteral("U")) {
        r.Executa(QStringLiteral("INSERT INTO emrLancamentoVacina (cdLancamentoVacina, cdEmpresa, cdVacina, dtLancamento, flTipoLancamento, "
                                 "qtVacina, cdLote, cdFase) VALUES (%1, %2, %3, '%4', '%5', -5, %6, 6)")
                      .arg(codigo)
                      .arg(empresa)
                      .arg(vacina)
                      .arg(data, tipo)
                      .arg(lote));
    }
};
