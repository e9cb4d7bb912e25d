// Weanings: the save and what follows it (sow, lot, vaccinations), the weaned-litter check,
// the hub's list and the sow card's counts and rows.
#include "core/db/EscopoTransacao.h"
#include "core/util/Excecoes.h"
#include "NinhadaTeste.h"

namespace {

class Desmames : public TesteNinhadas {
protected:

    // A weaning of the litter on day `d` into lot 1 (the fixture's open lot).
    TDesmame desmame(const Ninhada& n, const QDate& d, int desmamados) {
        TDesmame w;
        w.cdDesmame = s(novoCodigo(QStringLiteral("emrDesmame"), QStringLiteral("cdDesmame")));
        w.cdEmpresa = QStringLiteral("1");
        w.cdMatriz = s(n.matriz);
        w.Ciclo = QStringLiteral("1");
        w.cdCobertura = s(n.cobertura);
        w.cdLote = s(r.Lote1);
        w.Obs = QStringLiteral("desmame d'ontem");
        w.nuBaia = QStringLiteral("B7");
        w.dtDesmame = d;
        w.dtMediaNascimento = d.addDays(-21);
        w.nuDesmamado = desmamados;
        w.PesoLeitegada = desmamados * 6.5;
        return w;
    }
    // A maternity vaccination of the sow's litter ('L', 'A') or of the sow ('M').
    int vacina(int matriz, const QDate& d, const char* tipo) {
        const int lv = novoCodigo(QStringLiteral("emrLancamentoVacina"), QStringLiteral("cdLancamentoVacina"));
        r.Executa(QStringLiteral("INSERT INTO emrLancamentoVacina (cdLancamentoVacina, cdEmpresa, dtLancamento, flTipoLancamento, cdFase, "
                                 "flTipoAnimal) VALUES (%1, 1, '%2', 'U', 2, 'M')")
                      .arg(lv)
                      .arg(d.toString(Qt::ISODate)));
        const int lva = novoCodigo(QStringLiteral("emrLancamentoVacinaAnimal"), QStringLiteral("cdLancametoVacinaAnimal"));
        r.Executa(QStringLiteral("INSERT INTO emrLancamentoVacinaAnimal (cdLancametoVacinaAnimal, cdLancamentoVacina, cdMatriz, "
                                 "flMaternidadeTipoVacina) VALUES (%1, %2, %3, '%4')")
                      .arg(lva)
                      .arg(lv)
                      .arg(matriz)
                      .arg(QLatin1String(tipo)));
        return lva;
    }
    QString loteDaVacina(int lva) {
        return campo(QStringLiteral("SELECT cdLote FROM emrLancamentoVacinaAnimal WHERE cdLancametoVacinaAnimal = ") + s(lva));
    }
    QString matriz(int m, const char* coluna) {
        return texto(QStringLiteral("SELECT %1 FROM emrMatriz WHERE cdMatriz = %2").arg(QLatin1String(coluna)).arg(m));
    }
    QString situacaoLote(int lote) { return texto(QStringLiteral("SELECT flSituacao FROM emrLote WHERE cdLote = ") + s(lote)); }
};

// The sow's state after each kind of weaning, the movement it writes and the vaccinations
// it moves to the weaning lot.
TEST_F(Desmames, GravacaoPorTipoDeDesmame) {
    struct Caso {
        const char* nome;
        int desmamados;
        bool parcial, maeDeLeite, cobertaNaLactacao;
        const char* estado;
        const char* flMaeDeLeite;
    };
    const Caso casos[] = {
        {"nenhum leitao desmamado", 0, false, false, false, "V", "N"},
        {"desmame final", 9, false, false, false, "V", "N"},
        {"parcial", 4, true, false, false, "L", "N"},
        {"parcial que fica mae de leite", 4, true, true, false, "L", "S"},
        {"mae de leite so vale no parcial", 9, false, true, false, "V", "N"},
        {"coberta na lactacao", 9, false, false, true, "G", "N"},
    };
    const QDate parto(2024, 9, 10), d = parto.addDays(21);
    int i = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const Ninhada n = ninhada(QStringLiteral("W%1").arg(++i), parto, 10);
        r.Executa(QStringLiteral("UPDATE emrMatriz SET flLactanteCoberta = 'S' WHERE cdMatriz = ") + s(n.matriz));
        const int vLeitao = vacina(n.matriz, parto.addDays(3), "L");
        const int vAntesDoParto = vacina(n.matriz, parto.addDays(-1), "A");
        const int vMatriz = vacina(n.matriz, parto.addDays(3), "M");
        const int movimentosAntes = contaLinhas(QStringLiteral("emrMovAnimais"), QStringLiteral("flTipo = 'D'"));

        TDesmame w = desmame(n, d, c.desmamados);
        w.parcial = c.parcial;
        w.maeDeLeite = c.maeDeLeite;
        w.cobertaNaLactacao = c.cobertaNaLactacao;
        const QString mov = mrSQLFirebird.GravaDesmame(q, w);

        EXPECT_EQ(estado(n.matriz), QLatin1String(c.estado));
        EXPECT_EQ(matriz(n.matriz, "flMaeDeLeite"), QLatin1String(c.flMaeDeLeite));
        EXPECT_EQ(matriz(n.matriz, "flLactanteCoberta"), QStringLiteral("N"));
        EXPECT_EQ(matriz(n.matriz, "nuBaia"), QStringLiteral("B7"));

        TvdQuery row(&r.Conexao());
        row.SQL() << QStringLiteral("SELECT * FROM emrDesmame WHERE cdDesmame = ") + w.cdDesmame;
        row.Open();
        ASSERT_EQ(row.RecordCount(), 1);
        EXPECT_EQ(row.FieldByName(QStringLiteral("flDesmameParcial")).AsString(), c.parcial ? QStringLiteral("S") : QStringLiteral("N"));
        EXPECT_EQ(row.FieldByName(QStringLiteral("flGeradoAutomaticamente")).AsString(), QStringLiteral("N"));
        EXPECT_EQ(row.FieldByName(QStringLiteral("nuDesmamado")).AsInteger(), c.desmamados);
        EXPECT_EQ(row.FieldByName(QStringLiteral("nuMorto")).AsInteger(), 0);
        EXPECT_EQ(row.FieldByName(QStringLiteral("Obs")).AsString(), QStringLiteral("desmame d'ontem"));
        EXPECT_TRUE(row.FieldByName(QStringLiteral("PesoMatriz")).IsNull());
        EXPECT_TRUE(row.FieldByName(QStringLiteral("ScoreCorporal")).IsNull());
        EXPECT_TRUE(row.FieldByName(QStringLiteral("flPalm")).IsNull());
        EXPECT_EQ(row.FieldByName(QStringLiteral("PesoLeitegada")).IsNull(), c.desmamados == 0);

        if (c.desmamados == 0) {
            EXPECT_EQ(mov, QStringLiteral("NULL"));
            EXPECT_TRUE(row.FieldByName(QStringLiteral("cdMovAnimais")).IsNull());
            EXPECT_EQ(contaLinhas(QStringLiteral("emrMovAnimais"), QStringLiteral("flTipo = 'D'")), movimentosAntes);
        } else {
            EXPECT_EQ(row.FieldByName(QStringLiteral("cdMovAnimais")).AsString(), mov);
            // the exit from the farrowing unit and the entry into the next phase
            EXPECT_EQ(contaLinhas(QStringLiteral("emrMovAnimais"), QStringLiteral("flTipo = 'D'")), movimentosAntes + 2);
            EXPECT_EQ(inteiro(QStringLiteral("SELECT qtAnimais FROM emrMovAnimais WHERE cdMovAnimais = ") + mov), -c.desmamados);
            EXPECT_EQ(inteiro(QStringLiteral("SELECT cdFase FROM emrMovAnimais WHERE cdMovAnimais = ") + mov), 2);
            EXPECT_EQ(inteiro(QStringLiteral("SELECT cdRelacionado FROM emrMovAnimais WHERE cdMovAnimais = ") + mov), w.cdDesmame.toInt());
            EXPECT_EQ(valor(QStringLiteral("SELECT dtNascimento FROM emrMovAnimais WHERE cdMovAnimais = ") + mov).toDate(), w.dtMediaNascimento);
        }
        // the litter's vaccinations follow it only at a final weaning
        EXPECT_EQ(loteDaVacina(vLeitao), c.parcial ? QString() : s(r.Lote1));
        EXPECT_EQ(loteDaVacina(vAntesDoParto), QString());
        EXPECT_EQ(loteDaVacina(vMatriz), QString());
        // the weaning report rows of the sow
        EXPECT_EQ(valor(QStringLiteral("SELECT dtDesm FROM emrDesmameRelatorio WHERE Ciclo = 2 AND cdMatriz = ") + s(n.matriz)).toDate(), d);
    }
}

// On a farm that segregates the weaning the lot stays in the farrowing phase ('2') unless it
// is closed; elsewhere the weaning write leaves it as the movement set it.
TEST_F(Desmames, SituacaoDoLoteDeDesmame) {
    struct Caso {
        const char* nome;
        const char* sps;
        const char* antes;
        int desmamados;
        const char* depois;
    };
    const Caso casos[] = {
        {"segregado sem leitoes", "D", "A", 0, "2"},  {"segregado com leitoes", "D", "A", 9, "2"},
        {"segregado lote fechado", "D", "F", 0, "F"}, {"upl sem leitoes", "U", "A", 0, "A"},
        {"upl com leitoes vao para a creche", "U", "A", 9, "4"},
    };
    const QDate parto(2024, 9, 10);
    int i = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ContextoGranja.flSPS = QLatin1String(c.sps);
        const int lote = 50 + ++i;
        r.InsereLote(lote, QLatin1String(c.antes));
        const Ninhada n = ninhada(QStringLiteral("S%1").arg(i), parto, 10);
        TDesmame w = desmame(n, parto.addDays(21), c.desmamados);
        w.cdLote = s(lote);
        mrSQLFirebird.GravaDesmame(q, w);
        EXPECT_EQ(situacaoLote(lote), QLatin1String(c.depois));
    }
}

// Altering a weaning that a later event of the sow follows keeps her row; the lot and the
// litter's vaccinations are still brought in line.
TEST_F(Desmames, AlteracaoSeguidaDeOutroEventoNaoMexeNaMatriz) {
    ContextoGranja.flSPS = QStringLiteral("D");
    const QDate parto(2024, 9, 10), d = parto.addDays(21);
    const Ninhada n = ninhada(QStringLiteral("A1"), parto, 10);
    TDesmame w = desmame(n, d, 10);
    mrSQLFirebird.GravaDesmame(q, w);
    r.Executa(QStringLiteral("UPDATE emrMatriz SET flEstadoReprodutivo = 'G', nuBaia = 'G1' WHERE cdMatriz = ") + s(n.matriz));
    r.InsereLote(60, QStringLiteral("A"));
    const int v = vacina(n.matriz, parto.addDays(5), "A");

    w.cdLote = QStringLiteral("60");
    w.nuBaia = QStringLiteral("X9");
    mrSQLFirebird.AtualizaSituacaoMatrizDesmame(q, w, d.addDays(5), QLatin1Char('A'));
    EXPECT_EQ(estado(n.matriz), QStringLiteral("G"));
    EXPECT_EQ(matriz(n.matriz, "nuBaia"), QStringLiteral("G1"));
    EXPECT_EQ(situacaoLote(60), QStringLiteral("2"));
    EXPECT_EQ(loteDaVacina(v), QStringLiteral("60"));

    // the weaning is her last event: the alteration sets her again
    mrSQLFirebird.AtualizaSituacaoMatrizDesmame(q, w, QDate(), QLatin1Char('A'));
    EXPECT_EQ(estado(n.matriz), QStringLiteral("V"));
    EXPECT_EQ(matriz(n.matriz, "nuBaia"), QStringLiteral("X9"));

    // a deleted weaning: the vaccinations leave the lot
    mrSQLFirebird.AtualizaVacinasDesmame(q, s(n.matriz), {}, s(n.cobertura));
    EXPECT_EQ(loteDaVacina(v), QString());
}

// The form's transaction holds the weaning together: a failure after the movement leaves
// none of its rows.
TEST_F(Desmames, FalhaNoMeioNaoDeixaLinhas) {
    const QDate parto(2024, 9, 10);
    const Ninhada n = ninhada(QStringLiteral("F1"), parto, 10);
    const int movimentos = contaLinhas(QStringLiteral("emrMovAnimais"), QStringLiteral("1=1"));
    const int desmames = contaLinhas(QStringLiteral("emrDesmame"), QStringLiteral("1=1"));
    TDesmame w = desmame(n, parto.addDays(21), 10);
    w.cdDesmame = s(r.DesmM1C1);  // taken: the emrDesmame row is refused after the movement
    {
        TEscopoTransacao t(r.Conexao());
        EXPECT_THROW(mrSQLFirebird.GravaDesmame(q, w), EvdErroBanco);
        EXPECT_EQ(contaLinhas(QStringLiteral("emrMovAnimais"), QStringLiteral("1=1")), movimentos + 2);
    }
    EXPECT_EQ(contaLinhas(QStringLiteral("emrMovAnimais"), QStringLiteral("1=1")), movimentos);
    EXPECT_EQ(contaLinhas(QStringLiteral("emrDesmame"), QStringLiteral("1=1")), desmames);
    EXPECT_EQ(estado(n.matriz), QStringLiteral("L"));
}

// A litter counts as weaned by a user's final weaning; the automatic weaning of a farrowing
// without piglets only once the farrowing is no longer the active sow's latest in her cycle.
TEST_F(Desmames, LeitegadaJaDesmamada) {
    struct Caso {
        const char* nome;
        bool automatico;
        bool partoMaisNovo;
        const char* situacao;
        bool desmamou;
    };
    const Caso casos[] = {
        {"automatico do ultimo parto da matriz ativa", true, false, "A", false},
        {"desmame do usuario", false, false, "A", true},
        {"automatico com parto mais novo no ciclo", true, true, "A", true},
        {"automatico de matriz que saiu do plantel", true, false, "D", true},
    };
    const QDate d(2024, 9, 10);
    int i = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const Ninhada n = ninhada(QStringLiteral("V%1").arg(++i), d, 0);
        EXPECT_FALSE(mrSQLFirebird.VerificaDesmameParto(q, s(n.parto)));  // not weaned yet
        r.InsereDesmame(n.matriz, n.cobertura, 1, d, 0, false, c.automatico);
        if (c.partoMaisNovo) r.InserePartos(n.matriz, n.cobertura, 1, d.addDays(1), 0);
        r.Executa(QStringLiteral("UPDATE emrMatriz SET flSituacao = '%1' WHERE cdMatriz = %2").arg(QLatin1String(c.situacao)).arg(n.matriz));
        EXPECT_EQ(mrSQLFirebird.VerificaDesmameParto(q, s(n.parto)), c.desmamou);
        EXPECT_EQ(q.FieldByName(QStringLiteral("dtDesmame")).AsDate(), d);
    }
}

// A litter weaned in two steps and a null weaning: the hub's list, the four counts and the
// sow card, where the partial weaning shows no litter counts.
TEST_F(Desmames, ListaContagensEFicha) {
    const QDate parto(2024, 9, 10);
    const Ninhada a = ninhada(QStringLiteral("C1"), parto, 10);
    const Ninhada b = ninhada(QStringLiteral("C2"), parto, 0);
    TDesmame p = desmame(a, parto.addDays(14), 3);
    p.parcial = true;
    mrSQLFirebird.GravaDesmame(q, p);
    mrSQLFirebird.GravaDesmame(q, desmame(a, parto.addDays(21), 7));
    mrSQLFirebird.GravaDesmame(q, desmame(b, parto.addDays(1), 0));

    TFiltroDesmames f;
    f.dtInicial = parto;
    f.dtFinal = parto.addDays(30);
    EXPECT_EQ(mrSQLFirebird.ContaDesmamesComuns(q, f, false), 1);
    EXPECT_EQ(mrSQLFirebird.ContaDesmamesComuns(q, f, true), 0);
    EXPECT_EQ(mrSQLFirebird.ContaDesmamesMaesDeLeite(q, f), 0);
    EXPECT_EQ(mrSQLFirebird.ContaDesmamesParciais(q, f, false, false), 1);
    EXPECT_EQ(mrSQLFirebird.ContaDesmamesNulos(q, f, false), 1);
    // the partial weaning of a litter finally weaned in a period that leaves the partial out
    TFiltroDesmames tarde = f;
    tarde.dtInicial = parto.addDays(20);
    EXPECT_EQ(mrSQLFirebird.ContaDesmamesParciais(q, tarde, false, false), 0);
    EXPECT_EQ(mrSQLFirebird.ContaDesmamesParciais(q, tarde, true, false), 1);

    ASSERT_TRUE(mrSQLFirebird.RetornaDesmames(q, s(a.matriz), f.dtInicial, f.dtFinal, {}, {}));
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("TipoDesmame")).AsString().trimmed(), QStringLiteral("Normal"));  // newest first
    EXPECT_NEAR(q.FieldByName(QStringLiteral("PesoLeitao")).AsFloat(), 6.5, 1e-9);
    q.Next();
    EXPECT_EQ(q.FieldByName(QStringLiteral("TipoDesmame")).AsString().trimmed(), QStringLiteral("PARCIAL"));
    ASSERT_TRUE(mrSQLFirebird.RetornaDesmames(q, s(b.matriz), {}, {}, {}, {}));
    EXPECT_EQ(q.FieldByName(QStringLiteral("TipoDesmame")).AsString().trimmed(), QStringLiteral("NULO"));
    EXPECT_FALSE(mrSQLFirebird.RetornaDesmames(q, s(a.matriz), {}, {}, {}, QStringLiteral("2")));

    TFiltroDesmames fa = f;
    fa.cdMatriz = s(a.matriz);
    mrSQLFirebird.RetornaFichaDesmames(q, fa, {}, {}, QStringLiteral("DE.dtDesmame"), false, false, {});
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("DesmamesComuns")).AsInteger(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("DesmamesParciais")).AsInteger(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Tipo")).AsString().trimmed(), QStringLiteral("Parcial"));
    for (const char* c : {"nuVivo", "nuRecebido", "nuDoado", "nuMorto"}) {
        EXPECT_EQ(q.FieldByName(QLatin1String(c)).AsString().trimmed(), QStringLiteral("-")) << c;
        EXPECT_EQ(q.FieldByName(QLatin1String(c) + QStringLiteral("Aux")).AsInteger(), 0) << c;
    }
    q.Next();
    EXPECT_EQ(q.FieldByName(QStringLiteral("Tipo")).AsString().trimmed(), QString());
    EXPECT_EQ(q.FieldByName(QStringLiteral("nuVivo")).AsString().trimmed(), QStringLiteral("10"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("nuVivoAux")).AsInteger(), 10);
    EXPECT_EQ(q.FieldByName(QStringLiteral("nuDesmamado")).AsInteger(), 7);
    EXPECT_EQ(q.FieldByName(QStringLiteral("IdadeDesmame")).AsInteger(), 21);
}

}  // namespace
