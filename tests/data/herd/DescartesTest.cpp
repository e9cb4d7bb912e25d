// Discards of sows and boars and the automatic reproductive loss a discard implies.
#include "core/db/EscopoTransacao.h"
#include "core/util/Excecoes.h"
#include "NinhadaTeste.h"

namespace {

// Writing and checking take separate paths: descarte goes through GravaVendaDescarte, while
// ocorrencia and perdas read emrOcorrencia with their own SQL. The occurrence key is chosen by the
// test before the write, and that key is what ties the two sides together.
class Descartes : public TesteNinhadas {
protected:

    // Keys of the sow and of her later covering, the one a loss is expected to point to.
    struct Gestante {
        int matriz, cobertura;
    };
    // A sow with two coverings in her cycle, gestating of the second one.
    Gestante gestante(const QString& id, const char* estado = "G") {
        Gestante g{};
        g.matriz = r.InsereMatriz(id, QDate(2024, 1, 2));
        // The key of this earlier covering is dropped on purpose: it is there so that picking the
        // first covering instead of the last makes a check fail.
        r.InsereCobertura(g.matriz, 1, QDate(2024, 3, 1));
        g.cobertura = r.InsereCobertura(g.matriz, 1, QDate(2024, 3, 22));
        // Runs after both coverings are inserted, so the state passed in is the one the sow has
        // when the discard is written.
        r.Executa(QStringLiteral("UPDATE emrMatriz SET flEstadoReprodutivo = '%1', nuCiclos = 1 WHERE cdMatriz = %2")
                      .arg(QLatin1String(estado))
                      .arg(g.matriz));
        return g;
    }
    // Mode 'I' inserts a discard under a new key and 'A' alters the one already stored under that
    // key. A cause of -1 means none and is read back as an empty cdCausa. flAnimal tells whether
    // the animal number is a sow ('M') or a boar ('R').
    TDescarte descarte(QChar modo, int animal, const QString& ocorrencia, int causa, const QDate& data, QChar flAnimal = QLatin1Char('M')) {
        TDescarte d;
        d.modo = modo;
        d.flAnimal = flAnimal;
        d.cdAnimal = s(animal);
        d.cdOcorrencia = ocorrencia;
        d.data = data;
        d.cdCausa = causa;
        mrSQLFirebird.GravaVendaDescarte(q, d);
        return d;
    }
    QString novaOcorrencia() { return s(novoCodigo(QStringLiteral("emrOcorrencia"), QStringLiteral("cdOcorrencia"))); }
    // The column name and the key are pasted into the SQL as they come, so the key must not be
    // empty. Tests compare an unset column with QString().
    QString ocorrencia(const QString& codigo, const char* coluna) {
        return campo(QStringLiteral("SELECT %1 FROM emrOcorrencia WHERE cdOcorrencia = %2").arg(QLatin1String(coluna), codigo));
    }
    // The automatic losses of the sow: "type@date" each.
    QStringList perdas(int matriz) {
        TvdQuery c(&r.Conexao());
        // Type 2 is the discard itself and is left out. There is no ORDER BY, so compare the
        // result only with lists of at most one entry.
        c.SQL() << QStringLiteral("SELECT cdTipoOcorrencia, dtOcorrencia FROM emrOcorrencia WHERE cdTipoOcorrencia <> 2 AND "
                                  "flGeradoAutomatico = 'S' AND cdMatriz = ") +
                       s(matriz);
        c.Open();
        QStringList l;
        for (c.First(); !c.Eof(); c.Next())
            l << c.Fields(0).AsString().trimmed() + QLatin1Char('@') + c.Fields(1).AsDate().toString(Qt::ISODate);
        return l;
    }
};

// A discard for each kind of cause, of a gestating sow and of sows that cannot lose a litter.
TEST_F(Descartes, PerdaAutomaticaPorCausa) {
    struct Caso {
        const char* nome;
        int causa;
        const char* estado;
        bool comCobertura;
        int tipoPerda;  // 0: none
    };
    // Causes 1, 2 and 13 give losses of type 3, 4 and 7, but only to a sow in state 'G' that has a
    // covering. The last three rows repeat cause 2 with one of those conditions missing. The row
    // with 13 needs ContextoGranja.cdCausaFalsaPrenhez to hold 13, as this test does not set it.
    const Caso casos[] = {
        {"repeticao de cio", 1, "G", true, 3},          {"aborto", 2, "G", true, 4},
        {"falsa prenhez", 13, "G", true, 7},           {"causa que nao e perda", 3, "G", true, 0},
        {"sem causa", -1, "G", true, 0},               {"matriz vazia", 2, "V", true, 0},
        {"matriz lactante", 2, "L", true, 0},          {"gestante sem cobertura", 2, "G", false, 0},
    };
    const QDate d(2024, 5, 2);
    int i = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Gestante g{};
        if (c.comCobertura) {
            // All cases share one database, so the counter gives each sow her own identification,
            // D1 to D8.
            g = gestante(QStringLiteral("D%1").arg(++i), c.estado);
        } else {
            // State 'G' is set without any covering, so g.cobertura stays 0 and is not used in the
            // checks.
            g.matriz = r.InsereMatriz(QStringLiteral("D%1").arg(++i), QDate(2024, 1, 2));
            r.Executa(QStringLiteral("UPDATE emrMatriz SET flEstadoReprodutivo = 'G' WHERE cdMatriz = ") + s(g.matriz));
        }
        const QString k = novaOcorrencia();
        descarte(QLatin1Char('I'), g.matriz, k, c.causa, d);

        EXPECT_EQ(ocorrencia(k, "cdTipoOcorrencia"), QStringLiteral("2"));
        EXPECT_EQ(ocorrencia(k, "cdCausa"), c.causa == -1 ? QString() : s(c.causa));
        EXPECT_EQ(ocorrencia(k, "flGeradoAutomatico"), QStringLiteral("N"));
        EXPECT_EQ(texto(QStringLiteral("SELECT flSituacao FROM emrMatriz WHERE cdMatriz = ") + s(g.matriz)), QStringLiteral("D"));
        EXPECT_EQ(valor(QStringLiteral("SELECT dtSaida FROM emrMatriz WHERE cdMatriz = ") + s(g.matriz)).toDate(), d);
        // The discard row holds the key of its loss; this link is how the loss is found again.
        const QString perda = ocorrencia(k, "cdPerdaReprodRelacionada");
        // Without a loss the discard must leave the reproductive state alone: a lactating sow
        // stays 'L' even though she is now discarded.
        if (c.tipoPerda == 0) {
            EXPECT_EQ(perda, QString());
            EXPECT_TRUE(perdas(g.matriz).isEmpty());
            EXPECT_EQ(estado(g.matriz), QLatin1String(c.estado));
        } else {
            // Stops the test here, because an empty key would make the queries below invalid SQL.
            ASSERT_FALSE(perda.isEmpty());
            // The loss takes the date of the discard, so cause 2 gives exactly "4@2024-05-02".
            EXPECT_EQ(perdas(g.matriz), QStringList{QStringLiteral("%1@2024-05-02").arg(c.tipoPerda)});
            EXPECT_EQ(ocorrencia(perda, "cdCobertura"), s(g.cobertura));  // her last covering
            EXPECT_EQ(ocorrencia(k, "cdCobertura"), s(g.cobertura));
            EXPECT_EQ(estado(g.matriz), QStringLiteral("V"));
        }
    }
}

// The false-pregnancy cause is the one the farm globals hold.
TEST_F(Descartes, CausaDeFalsaPrenhezDaVariante) {
    // With 33 in the global, cause 33 yields the type 7 loss and 13 becomes an ordinary cause. The
    // two sows differ in nothing else that matters here.
    ContextoGranja.cdCausaFalsaPrenhez = 33;
    const Gestante a = gestante(QStringLiteral("V33"));
    descarte(QLatin1Char('I'), a.matriz, novaOcorrencia(), 33, QDate(2024, 5, 2));
    EXPECT_EQ(perdas(a.matriz), QStringList{QStringLiteral("7@2024-05-02")});
    const Gestante b = gestante(QStringLiteral("V13"));
    descarte(QLatin1Char('I'), b.matriz, novaOcorrencia(), 13, QDate(2024, 5, 2));
    EXPECT_TRUE(perdas(b.matriz).isEmpty());
}

// Altering the discard of a sow discarded for an abortion.
TEST_F(Descartes, AlteracaoDoDescarte) {
    struct Caso {
        const char* nome;
        int novaCausa;
        QDate novaData;
        QStringList perdas;
        const char* estado;
    };
    const QDate d(2024, 5, 2), depois(2024, 5, 6);
    // Each case starts from cause 2 on 2 May, which gives "4@2024-05-02". Changing to cause 1
    // leaves only a type 3 loss, cause 3 removes the loss and returns the sow to 'G', and a new
    // date alone moves the loss to 6 May.
    const Caso casos[] = {
        {"outra perda substitui o aborto", 1, d, {QStringLiteral("3@2024-05-02")}, "V"},
        {"causa que nao e perda desfaz o aborto", 3, d, {}, "G"},
        {"so a data muda a perda de data", 2, depois, {QStringLiteral("4@2024-05-06")}, "V"},
    };
    int i = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const Gestante g = gestante(QStringLiteral("A%1").arg(++i));
        const QString k = novaOcorrencia();
        descarte(QLatin1Char('I'), g.matriz, k, 2, d);
        // Kept to tell later whether the alteration reused this loss row or made another.
        const QString aborto = ocorrencia(k, "cdPerdaReprodRelacionada");
        ASSERT_FALSE(aborto.isEmpty());

        // Same key as the insert, so this alters the stored discard.
        descarte(QLatin1Char('A'), g.matriz, k, c.novaCausa, c.novaData);
        EXPECT_EQ(perdas(g.matriz), c.perdas);
        EXPECT_EQ(estado(g.matriz), QLatin1String(c.estado));
        EXPECT_EQ(ocorrencia(k, "cdCausa"), s(c.novaCausa));
        EXPECT_EQ(valor(QStringLiteral("SELECT dtSaida FROM emrMatriz WHERE cdMatriz = ") + s(g.matriz)).toDate(), c.novaData);
        const QString perda = ocorrencia(k, "cdPerdaReprodRelacionada");
        if (c.perdas.isEmpty()) {
            EXPECT_EQ(perda, QString());
        } else {
            ASSERT_FALSE(perda.isEmpty());
            EXPECT_EQ(ocorrencia(perda, "flGeradoAutomatico"), QStringLiteral("S"));
            EXPECT_EQ(perda == aborto, c.novaCausa == 2);  // the same loss only when the cause stays
        }
    }
}

// A boar never gets a loss; the animal's sale rows of kind 'N' get the cause.
TEST_F(Descartes, ReprodutorSemPerdaECausaNasVendas) {
    // Two sales of the same boar on the same day, differing only in flTipo, so only the type can
    // explain why one gets the cause and the other does not.
    const int venda = r.InsereVenda(0, QDate(2024, 5, 2), {}, r.R1);
    r.Executa(QStringLiteral("UPDATE emrVenda SET flTipo = 'N' WHERE cdVenda = ") + s(venda));
    const int outra = r.InsereVenda(0, QDate(2024, 5, 2), {}, r.R1);
    r.Executa(QStringLiteral("UPDATE emrVenda SET flTipo = 'A' WHERE cdVenda = ") + s(outra));
    // Counts the whole table: an unwanted loss would show as two new rows, whichever animal it was
    // tied to.
    const int antes = contaLinhas(QStringLiteral("emrOcorrencia"), QStringLiteral("1=1"));
    const QString k = novaOcorrencia();
    // Cause 2 would give a gestating sow a loss. With 'R' the animal number goes to cdReprodutor,
    // and cdMatriz and cdCobertura stay empty.
    descarte(QLatin1Char('I'), r.R1, k, 2, QDate(2024, 5, 2), QLatin1Char('R'));
    EXPECT_EQ(contaLinhas(QStringLiteral("emrOcorrencia"), QStringLiteral("1=1")), antes + 1);
    EXPECT_EQ(ocorrencia(k, "flAnimal"), QStringLiteral("R"));
    EXPECT_EQ(ocorrencia(k, "cdReprodutor"), s(r.R1));
    EXPECT_EQ(ocorrencia(k, "cdMatriz"), QString());
    EXPECT_EQ(ocorrencia(k, "cdCobertura"), QString());
    EXPECT_EQ(texto(QStringLiteral("SELECT flSituacao FROM emrReprodutor WHERE cdReprodutor = ") + s(r.R1)), QStringLiteral("D"));
    EXPECT_EQ(campo(QStringLiteral("SELECT cdCausa FROM emrVenda WHERE cdVenda = ") + s(venda)), QStringLiteral("2"));
    EXPECT_EQ(campo(QStringLiteral("SELECT cdCausa FROM emrVenda WHERE cdVenda = ") + s(outra)), QString());

    // The alteration adds no occurrence row, and the new cause replaces the old one in the 'N'
    // sale, from 2 to 1.
    descarte(QLatin1Char('A'), r.R1, k, 1, QDate(2024, 5, 3), QLatin1Char('R'));
    EXPECT_EQ(contaLinhas(QStringLiteral("emrOcorrencia"), QStringLiteral("1=1")), antes + 1);
    EXPECT_EQ(ocorrencia(k, "cdPerdaReprodRelacionada"), QString());
    EXPECT_EQ(campo(QStringLiteral("SELECT cdCausa FROM emrVenda WHERE cdVenda = ") + s(venda)), QStringLiteral("1"));
}

// A discard that fails after the loss was written leaves neither: the form's transaction
// rolls back.
TEST_F(Descartes, FalhaNoMeioNaoDeixaLinhas) {
    const Gestante g = gestante(QStringLiteral("F1"));
    const int antes = contaLinhas(QStringLiteral("emrOcorrencia"), QStringLiteral("1=1"));
    {
        // Never committed, so leaving this block undoes what was written inside it; the checks
        // after the block depend on that.
        TEscopoTransacao t(r.Conexao());
        // Uses r.OcoDescarteM1 instead of a fresh key from novaOcorrencia, and the write throws.
        EXPECT_THROW(descarte(QLatin1Char('I'), g.matriz, s(r.OcoDescarteM1), 2, QDate(2024, 5, 2)), EvdErroBanco);
        // The one extra row is the loss, still present after the exception: GravaVendaDescarte
        // does not undo it by itself, so its caller must hold the transaction.
        EXPECT_EQ(contaLinhas(QStringLiteral("emrOcorrencia"), QStringLiteral("1=1")), antes + 1);
    }
    EXPECT_EQ(contaLinhas(QStringLiteral("emrOcorrencia"), QStringLiteral("1=1")), antes);
    EXPECT_EQ(estado(g.matriz), QStringLiteral("G"));
    EXPECT_EQ(texto(QStringLiteral("SELECT flSituacao FROM emrMatriz WHERE cdMatriz = ") + s(g.matriz)), QStringLiteral("A"));
}

// The last own covering: nurse coverings and coverings after the limit do not count.
TEST_F(Descartes, UltimaCoberturaDaMatriz) {
    const Gestante g = gestante(QStringLiteral("U1"));
    // The last argument marks a nurse covering. Dated 1 April, it is later than her own of 22
    // March and would win if only dates were compared.
    r.InsereCobertura(g.matriz, 1, QDate(2024, 4, 1), true);
    // A null date means no limit. The row found is left in q, so its fields must be read before
    // the next call reuses q.
    ASSERT_TRUE(mrSQLFirebird.RetornaUltimaCoberturaMatriz(q, s(g.matriz), QDate()));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Codigo")).AsInteger(), g.cobertura);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Data")).AsDate(), QDate(2024, 3, 22));
    // The limit of 10 March falls between her two coverings, so the one of 1 March is found.
    ASSERT_TRUE(mrSQLFirebird.RetornaUltimaCoberturaMatriz(q, s(g.matriz), QDate(2024, 3, 10)));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Data")).AsDate(), QDate(2024, 3, 1));
    // A limit before her first covering leaves nothing to find, which is reported as false.
    EXPECT_FALSE(mrSQLFirebird.RetornaUltimaCoberturaMatriz(q, s(g.matriz), QDate(2024, 2, 1)));
}

}  // namespace
