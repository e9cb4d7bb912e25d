// The salvage sale of a lot's dead piglets: the writer that turns a sale row into a salvage
// sale and refuses more carcasses than died, and the "Venda de Aproveitamento" form used as a
// user does, read back from the database.
#include "events/lots/LoteFormTeste.h"

#include "customers/tamborim/forms/TfcusCadVendaLoteAproveitavelIAE.h"
#include "data/herd/VendaAproveitamento.h"
#include "events/lots/TfmrCadMorteIAE.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>

namespace {

constexpr int kLote = 10, kLote2 = 11;
int gMorte = 0;  // the lot's death movement of the fixture
const QDate kMortes{2025, 5, 20};

class VendaAproveitamentoLote : public TTesteFormLote {
protected:
    using TForm = TfcusCadVendaLoteAproveitavelIAE;
    static constexpr int kFase = 4;

    void SetUp() override {
        TTesteFormLote::SetUp();
        ContextoGranja.ModoVendaAproveitamento = true;
        lote(kLote, kFase, QDate(2025, 5, 1), 20);
        gMorte = movimento(kLote, kFase, QStringLiteral("O"), kMortes, -5);
        r.Executa(QStringLiteral("UPDATE emrMovAnimais SET cdCausa = %1 WHERE cdMovAnimais = %2").arg(kCausa).arg(gMorte));
        lote(kLote2, kFase, QDate(2025, 5, 1), 20);
    }
    // A salvage sale as stored: out of the dead (posAbate), not of the live stock.
    int vendaGravada(int cdLote, const QDate& data, int quantidade) {
        TMovimentoTeste m;
        m.lote = cdLote;
        m.fase = kFase;
        m.tipo = QStringLiteral("V");
        m.tipoVenda = QStringLiteral("O");
        m.data = data;
        m.nascimento = data.addDays(-60);
        m.posAbate = -quantidade;
        return r.InsereMovimento(m);
    }
    std::unique_ptr<TForm> abre(QChar modo = QLatin1Char('I'), int cdMovAnimais = 0) {
        auto f = abreMovimento<TForm>("TfcusCadVendaLoteAproveitavelIAE", modo, kFase, cdMovAnimais);
        if (f && modo == QLatin1Char('I')) {
            f->daMovimentacao->SetData(kHoje);
            f->daMovimentacaoEnter();
            f->daMovimentacaoExit();
            escolhe(f->seEntidade, kEntidade);
        }
        return f;
    }
    // The lot and quantity of a row, then the add button; false when refused.
    static bool adiciona(TForm& f, int cdLote, int quantidade) {
        try {
            escolhe(f.seLote, cdLote);
            f.qtAnimais->SetValor(quantidade);
            f.btAddAnimalClick();
            return true;
        } catch (const EAbortSilencioso&) {
            return false;
        }
    }
    static bool confirma(TForm& f) {
        try {
            f.Confirma();
            return true;
        } catch (const EAbortSilencioso&) {
            return false;
        }
    }
    // Types a lot name into the lookup and leaves it; false when the lookup refused it.
    static bool digitaLote(TForm& f, const QString& nome) {
        f.seLote->setText(nome);
        try {
            return f.seLote->ExecutaLookup(nome) == 0 && !f.seLote->text().isEmpty();
        } catch (const EAbortSilencioso&) {
            return false;
        }
    }
    qint64 saldoAproveitamento(int cdLote) {
        TvdQuery c(&r.Conexao());
        return mrSQLFirebird.RetornaSaldoLoteAproveitamento(c, QString::number(kFase), QString::number(cdLote));
    }
    int vendas() { return conta(QStringLiteral("FROM emrMovAnimais WHERE flTipo = 'V'")); }
};

// The writer alone, on rows as the sale form leaves them: each case adds one sale of the
// quantity on the date to the lot's 5 dead of 20/05 and 3 carcasses sold on 25/05.
TEST_F(VendaAproveitamentoLote, GravadorRecusaMaisCarcacasQueMortesAteAData) {
    vendaGravada(kLote, QDate(2025, 5, 25), 3);
    struct Caso {
        const char* nome;
        QDate data;
        int quantidade;
        bool aceita;
    } casos[] = {
        {"o que sobra", kHoje, 2, true},
        {"um a mais", kHoje, 3, false},
        {"antes das mortes", QDate(2025, 5, 19), 1, false},
        {"entre as mortes e a venda: a venda seguinte fica sem carcaças", QDate(2025, 5, 21), 3, false},
    };
    TvdQuery q(&r.Conexao());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const int venda = movimento(kLote, kFase, QStringLiteral("V"), c.data, -c.quantidade, QStringLiteral("O"));
        EXPECT_EQ(GravaItemVendaAproveitamentoLote(mrSQLFirebird, q, QString::number(venda), c.quantidade, QString::number(kLote),
                                                   QString::number(kFase)),
                  c.aceita);
        // out of the live stock in every case: the caller's transaction undoes a refused one
        EXPECT_EQ(texto(QStringLiteral("SELECT qtAnimais || '|' || qtAnimaisPosAbate FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(venda)),
                  QStringLiteral("0|%1").arg(-c.quantidade));
        r.Executa(QStringLiteral("DELETE FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(venda));
    }
}

TEST_F(VendaAproveitamentoLote, ExclusaoLevaAsLinhasLigadas) {
    const int venda = vendaGravada(kLote, kHoje, 2);
    TMovimentoTeste ligada;
    ligada.lote = kLote2;
    ligada.fase = kFase;
    ligada.tipo = QStringLiteral("C");
    ligada.data = kHoje;
    ligada.quantidade = 2;
    ligada.nascimento = kHoje.addDays(-60);
    ligada.par = venda;
    r.InsereMovimento(ligada);
    const int outra = vendaGravada(kLote, kHoje, 1);
    TvdQuery q(&r.Conexao());
    ExcluiVendaAproveitamentoLote(mrSQLFirebird, q, QString::number(venda));
    EXPECT_EQ(conta(QStringLiteral("FROM emrMovAnimais WHERE cdMovAnimais = %1 OR cdMovAnimais2 = %1").arg(venda)), 0);
    EXPECT_EQ(conta(QStringLiteral("FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(outra)), 1);
    EXPECT_EQ(conta(QStringLiteral("FROM emrMovAnimais WHERE flTipo = 'O' AND cdLote = %1").arg(kLote)), 1);
}

// 5 dead and 3 already sold offer 2: 3 are refused at once.
TEST_F(VendaAproveitamentoLote, OfereceOQueSobraDasMortes) {
    vendaGravada(kLote, QDate(2025, 5, 25), 3);
    auto f = abre();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Venda de Aproveitamento"));
    EXPECT_FALSE(adiciona(*f, kLote, 3));
    EXPECT_EQ(f->GetSaldo(), 2);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("A quantidade deve ser menor ou igual ao saldo do lote (2 leitões).")});
    EXPECT_TRUE(adiciona(*f, kLote, 2)) << mensagens.join(QLatin1Char('|')).toStdString();
}

// The balance offered is the lot's whole one; a sale dated before later deaths may take
// carcasses that a later sale already took: the save is refused after writing, naming the
// lot, and nothing of the load stays.
TEST_F(VendaAproveitamentoLote, CarcacasQueAindaNaoExistiamRecusadasDepoisDeGravar) {
    vendaGravada(kLote, QDate(2025, 5, 25), 3);
    movimento(kLote, kFase, QStringLiteral("O"), QDate(2025, 5, 30), -3);
    auto f = abre();
    ASSERT_TRUE(f);
    f->cbPeso->SetChecked(true);
    f->daMovimentacao->SetData(QDate(2025, 5, 22));
    f->daMovimentacaoExit();
    ASSERT_TRUE(adiciona(*f, kLote, 3)) << mensagens.join(QLatin1Char('|')).toStdString();
    const int vendasAntes = vendas(), cargasAntes = conta(QStringLiteral("FROM emrCargaAnimal"));
    mensagens.clear();
    EXPECT_FALSE(confirma(*f));
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Lote: L10\r\nEssa quantidade de animais (3) não está disponível em 22/05/25 para a "
                                                    "operação de \"Venda de Aproveitamento\".\r\n")});
    EXPECT_EQ(vendas(), vendasAntes);
    EXPECT_EQ(conta(QStringLiteral("FROM emrCargaAnimal")), cargasAntes);
    EXPECT_EQ(saldoAproveitamento(kLote), 5);
    EXPECT_FALSE(f->ErroPendente());
    // the load is still there to be corrected
    EXPECT_EQ(f->cdsGLote.Visiveis(), 1);
}

TEST_F(VendaAproveitamentoLote, VendaNaoMexeNoSaldoVivoSoNoDeAproveitamento) {
    auto f = abre();
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->rgTipoVenda->isHidden());
    EXPECT_TRUE(f->cbGTA->isHidden());
    ASSERT_TRUE(adiciona(*f, kLote, 3)) << mensagens.join(QLatin1Char('|')).toStdString();
    f->moValor->SetValor(90);
    f->cbPeso->SetChecked(true);
    ASSERT_TRUE(confirma(*f)) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(texto(QStringLiteral("SELECT qtAnimais || '|' || qtAnimaisPosAbate || '|' || flTipoVenda FROM emrMovAnimais WHERE flTipo = 'V'")),
              QStringLiteral("0|-3|O"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT SUM(qtAnimais) FROM emrMovAnimais WHERE cdLote = %1").arg(kLote)), 15);
    EXPECT_EQ(saldoAproveitamento(kLote), 2);
}

// Without the sale kind and the carcass typing the window is shorter than the standard one and
// the grid takes the room down to the load's totals, which sit just above the buttons.
TEST_F(VendaAproveitamentoLote, GradeOcupaOEspacoAteOsBotoes) {
    auto f = abre();
    ASSERT_TRUE(f);
    auto padrao = abreMovimento<TfmrCadVendaLoteIAE>("TfmrCadVendaLoteIAE", 'I', kFase);
    ASSERT_TRUE(padrao);
    for (QWidget* w : {static_cast<QWidget*>(f.get()), static_cast<QWidget*>(padrao.get())}) w->show();
    QApplication::processEvents();
    captura(f.get(), QStringLiteral("venda_lote_aproveitamento_vazia"));
    captura(padrao.get(), QStringLiteral("venda_lote_padrao_vazia"));
    EXPECT_LT(f->height(), padrao->height());
    const QRect grade = f->gridLote->geometry(), totais = f->lqtAnimais->geometry(), botao = f->btConfirmar->geometry();
    EXPECT_GT(grade.height(), padrao->gridLote->height());
    EXPECT_LE(totais.top() - grade.bottom(), 8);
    EXPECT_GT(botao.top(), totais.bottom());
    EXPECT_LE(botao.top() - totais.bottom(), 16) << botao.top() << " " << totais.bottom();
    EXPECT_EQ(f->lbPesoTotal->y(), totais.top());
    // Tab from the date goes to the lot under it, then to the quantity
    for (TfmrCadVendaLoteIAE* v : {static_cast<TfmrCadVendaLoteIAE*>(f.get()), padrao.get()}) {
        v->activateWindow();
        const auto tab = [&](QWidget* de) {
            de->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : de, &tecla);
            QApplication::processEvents();
            return QApplication::focusWidget();
        };
        QWidget* depoisDaData = tab(v->daMovimentacao);
        EXPECT_TRUE(depoisDaData && (depoisDaData == v->seLote || v->seLote->isAncestorOf(depoisDaData)))
            << v->objectName().toStdString() << " " << (depoisDaData ? depoisDaData->objectName().toStdString() : "nada");
        QWidget* depoisDoLote = tab(v->seLote);
        EXPECT_TRUE(depoisDoLote && (depoisDoLote == v->qtAnimais || v->qtAnimais->isAncestorOf(depoisDoLote)))
            << v->objectName().toStdString() << " " << (depoisDoLote ? depoisDoLote->objectName().toStdString() : "nada");
    }
    // the lot's balance keeps clear of the load's values on the right
    for (TfmrCadVendaLoteIAE* v : {static_cast<TfmrCadVendaLoteIAE*>(f.get()), padrao.get()})
        for (QWidget* w : std::initializer_list<QWidget*>{v->cbPeso, v->stPesoTotal, v->PesoTotal, v->stValor, v->btAddAnimal})
            EXPECT_FALSE(v->lbSaldo->geometry().intersects(w->geometry())) << v->objectName().toStdString() << " " << w->objectName().toStdString();
}

TEST_F(VendaAproveitamentoLote, TrocaDeDataPerguntaAntesDeApagarOsLotes) {
    movimento(kLote2, kFase, QStringLiteral("O"), kMortes, -4);
    auto f = abre();
    ASSERT_TRUE(f);
    ASSERT_TRUE(adiciona(*f, kLote, 1));
    ASSERT_TRUE(adiciona(*f, kLote2, 1)) << mensagens.join(QLatin1Char('|')).toStdString();
    const QStringList perguntas{QStringLiteral("Ao modificar a data da venda todos os lotes já incluídos nesta venda serão apagados."),
                                QStringLiteral("Confirmar a alteração na data da venda?")};
    struct Caso {
        int resposta;
        QDate data;
        int linhas;
    } casos[] = {{7, kHoje, 2}, {6, kHoje.addDays(-1), 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resposta);
        mensagens.clear();
        resposta = c.resposta;
        f->daMovimentacao->SetData(kHoje.addDays(-1));
        f->daMovimentacaoExit();
        EXPECT_EQ(mensagens, perguntas);
        EXPECT_EQ(f->daMovimentacao->GetData(), c.data);
        EXPECT_EQ(f->cdsGLote.Visiveis(), c.linhas);
        EXPECT_EQ(f->DataLembrada(), c.data);
    }
    EXPECT_TRUE(f->seLote->text().isEmpty());
}

TEST_F(VendaAproveitamentoLote, LoteDaFaseSemMortesAproveitaveisDizPorque) {
    lote(12, kFase, QDate(2024, 12, 1), 20);
    movimento(12, kFase, QStringLiteral("O"), QDate(2025, 1, 10), -2);  // long before the sale
    auto f = abre();
    ASSERT_TRUE(f);
    struct Caso {
        QString lote, mensagem;
    } casos[] = {
        {QStringLiteral("L11"), QStringLiteral("Não há mortes aproveitáveis para este o lote \"L11\" na fase \"Creche\".")},
        {QStringLiteral("L12"),
         QStringLiteral("Não há mortes aproveitáveis para o lote \"L12\" na fase \"Creche\" para a data da venda \"01/06/25\".")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lote.toStdString());
        mensagens.clear();
        EXPECT_FALSE(digitaLote(*f, c.lote));
        EXPECT_EQ(mensagens, QStringList{c.mensagem});
    }
    mensagens.clear();
    EXPECT_TRUE(digitaLote(*f, QStringLiteral("L10"))) << mensagens.join(QLatin1Char('|')).toStdString();
}

TEST_F(VendaAproveitamentoLote, ExcluirAVendaLevaOMovimentoEAsLinhasLigadas) {
    {
        auto f = abre();
        ASSERT_TRUE(f);
        ASSERT_TRUE(adiciona(*f, kLote, 2));
        f->cbPeso->SetChecked(true);
        ASSERT_TRUE(confirma(*f)) << mensagens.join(QLatin1Char('|')).toStdString();
    }
    const int venda = inteiro(QStringLiteral("SELECT MAX(cdMovAnimais) FROM emrMovAnimais WHERE flTipo = 'V'"));
    ASSERT_GT(venda, 0);
    r.Executa(QStringLiteral("INSERT INTO emrMovAnimais (cdMovAnimais, cdEmpresa, cdLote, cdFase, flTipo, dtMovimentacao, qtAnimais, "
                             "cdMovAnimais2) VALUES (9901, 1, %1, %2, 'C', '2025-06-01', 0, %3)")
                  .arg(kLote2)
                  .arg(kFase)
                  .arg(venda));
    auto f = abre(QLatin1Char('E'), venda);
    ASSERT_TRUE(f);
    ASSERT_TRUE(confirma(*f)) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(conta(QStringLiteral("FROM emrMovAnimais WHERE cdMovAnimais IN (%1, 9901)").arg(venda)), 0);
    EXPECT_EQ(saldoAproveitamento(kLote), 5);
}

// In salvage mode the lot death offers no usable death of its own, and a death the salvage
// sales already used cannot shrink below what they sold.
TEST_F(VendaAproveitamentoLote, MorteDoLoteNaoDesfazCarcacasVendidas) {
    vendaGravada(kLote, QDate(2025, 5, 25), 4);
    auto f = abreMovimento<TfmrCadMorteIAE>("TfmrCadMorteIAE", 'A', kFase, gMorte);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->cbAproveitavel->isHidden());
    EXPECT_EQ(f->cbAproveitavel->Caption(), QStringLiteral("&Morte aproveitável"));
    f->qtAnimais->SetValor(2);
    mensagens.clear();
    EXPECT_THROW(f->Confirma(), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Essa quantidade de animais (2) não está disponível em 20/05/25 para a operação de "
                                                    "\"Morte\".\r\nOs animais foram usando na Venda de Aproveitamento")});
    EXPECT_EQ(inteiro(QStringLiteral("SELECT qtAnimais FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(gMorte)), -5);
    f->qtAnimais->SetValor(4);
    mensagens.clear();
    EXPECT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(inteiro(QStringLiteral("SELECT qtAnimais FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(gMorte)), -4);
}

// The lot lookup lists the name, the carcasses left, the age and the remark; the standard
// sale's lists the lot's situation too.
TEST_F(VendaAproveitamentoLote, PesquisaDeLotesSemSituacao) {
    const auto campos = [](TvdSearch* s) {
        QStringList l;
        for (const QString& linha : s->Config.vdGridFields) l << linha.section(QLatin1Char(';'), 0, 0);
        return l;
    };
    auto f = abre();
    ASSERT_TRUE(f);
    EXPECT_EQ(campos(f->seLote), (QStringList{QStringLiteral("nmLote"), QStringLiteral("SaldoLote"), QStringLiteral("Idade"), QStringLiteral("Obs")}));
    auto padrao = abreMovimento<TfmrCadVendaLoteIAE>("TfmrCadVendaLoteIAE", 'I', kFase);
    ASSERT_TRUE(padrao);
    EXPECT_TRUE(campos(padrao->seLote).contains(QStringLiteral("Situacao")));
}

// The validation limits are the standard lot sale screen's, except in exclusion mode: a lot
// older at the sale date than that screen's limit of the phase allows is refused at the add
// button with the limit's message; the same limit under the salvage form's own name is not
// read.
TEST_F(VendaAproveitamentoLote, LimitesDaVendaPadraoExcetoNaExclusao) {
    // 73 days old on the sale date 01/06/25
    r.Executa(QStringLiteral("UPDATE emrLote SET dtMediaNascimento = '2025-03-20' WHERE cdLote = %1").arg(kLote));
    struct Caso {
        const char* tela;
        bool recusa;
    } casos[] = {{"fmrCadVendaLoteIAE", true}, {"fcusCadVendaLoteAproveitavelIAE", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tela);
        r.Executa(QStringLiteral("DELETE FROM emrParamValidacao WHERE nmCampo = 'IdadeMedia' AND cdFase = %1").arg(kFase));
        r.Executa(QStringLiteral("INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, "
                                 "minAceitavel, maxAceitavel) VALUES (9901, '%1', %2, 'IdadeMedia', 20, 60, 20, 60)")
                      .arg(QLatin1String(c.tela))
                      .arg(kFase));
        auto f = abre();
        ASSERT_TRUE(f);
        mensagens.clear();
        EXPECT_EQ(adiciona(*f, kLote, 2), !c.recusa) << mensagens.join(QLatin1Char('|')).toStdString();
        if (c.recusa)
            // the fixture's farm keeps no exit goal for the phase: the forecast is the mean birth date
            EXPECT_EQ(mensagens, QStringList{QStringLiteral("A previsão de saída do lote \"L10\" da creche é \"20/03/25\".\r\rA data máxima "
                                                            "permitida para a operação de \"Venda de Leitão\" é \"19/05/25\".")});
        else
            EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(f->cdsGLote.Visiveis(), c.recusa ? 0 : 1);
    }
    const int venda = vendaGravada(kLote, kHoje, 2);
    auto e = abre(QLatin1Char('E'), venda);
    ASSERT_TRUE(e);
    EXPECT_FALSE(e->qyParam.Active());
}

}  // namespace
