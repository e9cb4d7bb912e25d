#!/usr/bin/env python3
"""Writes share/reports/mrFormLote2.rtm: the lot worksheet of the growing phases. The lot's header
(ppGeral, one row: phase, lot, entries, entry age and weight, exit forecast, balance, location),
the lot's task list (data set "Aux") and one block of ruled lines per option, each bound to its
data set ("SubRel2" ... "SubRel9": one row per line to print, none when the option is off). The
causes legend follows the death block. Run from the repository root.

The heights follow the screen's page arithmetic: page header and lot header 30 mm, footer 12 mm,
8 mm of captions per block, 6.085 mm per ruled line, 5.556 mm per task."""
import modelos_comum as comum
from modelos_comum import NEGRITO, grava

LARGURA = 190
CINZA = "#e6e6e6"
CAPTIONS = {"tamanho": 6.5, "negrito": True}
ALTURA_TITULO_BLOCO = 8
ALTURA_LINHA = 6.085
ALTURA_TAREFA = 5.556
CABECALHO_LOTE = 18


rotulo, campo = comum.com_altura(4.5)


def horizontal(nome, esq, topo, larg, espessura=0.2):
    return comum.linha(nome, esq, topo, larg, espessura=espessura)


def vertical(nome, esq, topo, alt, espessura=0.2):
    return comum.vertical(nome, esq, topo, alt, espessura=espessura)


def data_em_branco(nome, esq, topo, larg, alt):
    """The date blank in the farm's calendar ("____/____/____" or a day number's blank)."""
    return rotulo(nome, "____/____/____", esq, topo, larg, alt, alinhamento="centro",
                  fonte={"tamanho": 7, "cor": "#808080"}, aoImprimir="eventoGetTextoCalendario")


# Lot header: (label, caption, label width, column, value width, format) per row, left to right.
CABECALHO = [
    [("Fase", "Fase:", 10, "nmFase", 40, None), ("Lote", "Lote:", 10, "Lote", 85, None), ("Data", "Data:", 10, None, 29, None)],
    [("DataEntrada", "Data de entrada:", 26, "DataEntradaF", 22, None), ("Entradas", "Entradas:", 16, "TotalEntradas", 18, "0"),
     ("IdadeEntrada", "Idade de entrada:", 27, "IdadeEntrada", 18, "#,##0.0"),
     ("PesoEntrada", "Peso de entrada:", 26, "PesoEntrada", 28, "#,##0.00")],
    [("PrevisaoSaida", "Previsão de saída:", 29, "PrevisaoSaida", 22, None), ("Saldo", "Saldo:", 11, "Saldo", 20, "0")],
]


def cabecalho_lote():
    c = []
    for i, linha in enumerate(CABECALHO):
        topo = 0.5 + 6 * i
        x = 0
        for nome, texto, larg_rotulo, col, larg, formato in linha:
            c.append(rotulo("lb" + nome, texto, x, topo, larg_rotulo, fonte=NEGRITO))
            x += larg_rotulo
            if col:
                extra = {"formato": formato} if formato else {}
                c.append(campo("db" + nome, col, x, topo, larg, **extra))
            else:
                # today's date when the sheet is of a chosen lot
                c.append(rotulo("ppLabel49", "", x, topo, larg, aoImprimir="ppLabel49GetText"))
            c.append(horizontal("ln" + nome, x, topo + 4.8, larg - 1, 0.1))
            x += larg + 3
    # the location, its caption coming with the data (the blank sheet's "Localização:")
    topo = 12.5
    c.append(campo("dbTextoLocalizacao", "TextoLocalizacao", 88, topo, 22, fonte=NEGRITO))
    c.append(campo("dbnmLocalizacao", "nmLocalizacao", 110, topo, 80))
    c.append(horizontal("lnLocalizacao", 110, topo + 4.8, 80, 0.1))
    return c


def titulo_bloco(sufixo, titulo):
    return [{"tipo": "retangulo", "nome": "rtTitulo" + sufixo, "esquerda": 0, "topo": 1, "largura": LARGURA, "altura": 3.5,
             "preenchimento": CINZA, "espessura": 0},
            rotulo("lbTitulo" + sufixo, titulo, 1, 1, LARGURA - 2, 3.5, fonte={"tamanho": 8, "negrito": True})]


def bloco(sufixo, dados, titulo, anotacoes, colunas, topo, sumario=None):
    """One option's block: its title, the column captions repeated once per annotation of a line,
    and per row of its data set one ruled line split the same way."""
    largura = LARGURA / anotacoes
    escala = largura / sum(w for _, w in colunas)
    cab = titulo_bloco(sufixo, titulo)
    det = [vertical("lnEsquerda" + sufixo, 0, 0, ALTURA_LINHA, 0.3)]
    for a in range(anotacoes):
        x = a * largura
        for i, (caption, w) in enumerate(colunas):
            w *= escala
            nome = "%s%s%d" % (caption.split(" ")[0].replace("/", "").replace(".", ""), sufixo, a + 1)
            extra = {"aoImprimir": "eventoGetTextoQuantidadeFormularioLote"} if caption == "Quantidade" else {}
            cab.append(rotulo("lb" + nome, caption, x + 0.5, 4.6, w - 1, 3.4, fonte=CAPTIONS, alinhamento="centro", **extra))
            if i == 0:
                det.append(data_em_branco("lbDataLinha%s%d" % (sufixo, a + 1), x, 1.2, w, ALTURA_LINHA - 1.4))
            fim = x + w
            ultima = i == len(colunas) - 1
            det.append(vertical("ln" + nome, fim, 0, ALTURA_LINHA, 0.3 if ultima else 0.1))
            x = fim
    cab.append(horizontal("lnCaptions" + sufixo, 0, ALTURA_TITULO_BLOCO, LARGURA, 0.3))
    det.append(horizontal("lnLinha" + sufixo, 0, ALTURA_LINHA, LARGURA, 0.2))
    sub = {
        "tipo": "subrelatorio", "nome": "SubRelatorio" + sufixo, "dados": dados, "esquerda": 0, "topo": topo,
        "largura": LARGURA, "altura": ALTURA_TITULO_BLOCO + ALTURA_LINHA,
        # the captions come again at the top of a page the lines go on to
        "grupos": [{"nome": "Grupo" + sufixo, "repeteCabecalho": True,
                    "cabecalho": {"nome": "BandaCaptions" + sufixo, "altura": ALTURA_TITULO_BLOCO, "componentes": cab},
                    "rodape": {"nome": "BandaFim" + sufixo, "altura": 0, "componentes": []}}],
        "bandas": {"detalhe": {"nome": "BandaLinha" + sufixo, "altura": ALTURA_LINHA, "componentes": det}},
    }
    if sumario:
        sub["bandas"]["sumario"] = sumario
    return sub


def legenda_causas():
    return {"nome": "BandaCausas", "altura": 5, "componentes": [
        {"tipo": "memo", "nome": "ppCausas", "texto": "Causas:", "esquerda": 0, "topo": 0.8, "largura": LARGURA, "altura": 4,
         "quebraLinha": True, "fonte": {"tamanho": 7},
         "aoImprimir": "eventoMostraCausasMortalidadeMaternidade"}]}


def tarefas(topo):
    colunas = [("Tarefa", "TarefaCompleta", 75, "esquerda"), ("Período", "Intervalo", 38, "centro"),
               ("Quantidade", "Quantidade", 12, "direita"), ("", "Unid", 10, "esquerda"), ("Obs.", "Obs", 30, "esquerda")]
    cab = titulo_bloco("Tarefas", "Lista de tarefas")
    det = []
    x = 0
    for caption, col, w, alin in colunas:
        if caption:
            largura_caption = w + (10 if caption == "Quantidade" else 0)
            extra = {"aoImprimir": "eventoGetTextoQuantidadeFormularioLote"} if caption == "Quantidade" else {}
            cab.append(rotulo("lb" + col + "Tarefas", caption, x + 0.5, 4.6, largura_caption - 1, 3.4, fonte=CAPTIONS,
                              alinhamento="esquerda" if caption != "Período" else "centro", **extra))
        det.append(campo("db" + col + "Tarefas", col, x + 0.5, 0.8, w - 1, ALTURA_TAREFA - 1.2, dados="Aux",
                         alinhamento=alin, fonte={"tamanho": 7.5}))
        x += w
    cab.append(rotulo("lbRealizadoTarefas", "Realizado em", x + 0.5, 4.6, LARGURA - x - 1, 3.4, fonte=CAPTIONS, alinhamento="centro"))
    det.append(data_em_branco("lbDataRealizadoTarefas", x, 0.8, LARGURA - x, ALTURA_TAREFA - 1.2))
    cab.append(horizontal("lnCaptionsTarefas", 0, ALTURA_TITULO_BLOCO, LARGURA, 0.3))
    det.append(horizontal("lnLinhaTarefas", 0, ALTURA_TAREFA, LARGURA, 0.1))
    return {
        "tipo": "subrelatorio", "nome": "SubRelatorioTarefas", "dados": "Aux", "esquerda": 0, "topo": topo, "largura": LARGURA,
        "altura": ALTURA_TITULO_BLOCO + ALTURA_TAREFA,
        "grupos": [{"nome": "GrupoTarefas", "repeteCabecalho": True,
                    "cabecalho": {"nome": "BandaCaptionsTarefas", "altura": ALTURA_TITULO_BLOCO, "componentes": cab},
                    "rodape": {"nome": "BandaFimTarefas", "altura": 0, "componentes": []}}],
        "bandas": {"detalhe": {"nome": "BandaTarefa", "altura": ALTURA_TAREFA, "componentes": det}},
    }


# The options in the order they print: suffix, data set, title, annotations per line, columns.
BLOCOS = [
    ("Morte", "SubRel2", "Morte", 3, [("Data", 22), ("Quantidade", 15), ("Causa", 12), ("Peso (kg)", 14)]),
    ("TransfLote", "SubRel3", "Transferência entre lotes", 2,
     [("Data", 22), ("Quantidade", 15), ("Lote de destino", 35), ("Peso (kg)", 23)]),
    ("TransfFase", "SubRel4", "Transferência entre fases", 3, [("Data", 22), ("Quantidade", 15), ("Peso (kg)", 26)]),
    ("Venda", "SubRel6", "Venda", 1,
     [("Data", 22), ("Quantidade", 18), ("Peso total (kg)", 28), ("Valor (R$)", 28), ("Comprador", 60), ("Nota fiscal", 34)]),
    ("VacinaMedicamento", "SubRel7", "Vacina/Medicamento", 2,
     [("Data", 22), ("Vacina/Medicamento", 43), ("Dose", 15), ("Quantidade", 15)]),
    ("Racao", "SubRel8", "Ração", 2, [("Data", 22), ("Ração", 45), ("Quantidade (kg)", 28)]),
    ("AcompanhamentoTecnico", "SubRel5", "Acompanhamento do técnico", 1,
     [("Data", 22), ("Técnico", 50), ("Observações", 88), ("Assinatura", 30)]),
    ("Observacoes", "SubRel9", "Anotações gerais", 1, [("Data", 22), ("Anotações", 168)]),
]


def modelo():
    detalhe = cabecalho_lote()
    # stacked in this order: each starts where the one above it ended
    detalhe.append(tarefas(CABECALHO_LOTE))
    for i, (sufixo, dados, titulo, anotacoes, colunas) in enumerate(BLOCOS):
        detalhe.append(bloco(sufixo, dados, titulo, anotacoes, colunas, CABECALHO_LOTE + 0.01 * (i + 1),
                             legenda_causas() if sufixo == "Morte" else None))
    return {
        "formato": "mirel-relatorio", "versao": 1, "nome": "Formulário do Lote",
        "pagina": {"papel": "A4", "orientacao": "retrato", "margens": {"esquerda": 6.5, "direita": 6.5, "topo": 6.5, "base": 6.5}},
        "dados": "ppGeral",
        "fonte": {"nome": "Arial", "tamanho": 8},
        "bandas": {
            "cabecalho": {"nome": "BandaCabecalho", "altura": 12, "componentes": [
                rotulo("Titulo", "Formulário do Lote", 0, 3.8, 120, 7, fonte={"tamanho": 12, "negrito": True})]},
            "detalhe": {"nome": "BandaDetalhe", "altura": CABECALHO_LOTE, "componentes": detalhe},
            "rodape": {"nome": "BandaRodape", "altura": 12, "componentes": []},
        },
    }


def main():
    grava("mrFormLote2.rtm", modelo(), recuo=1)


if __name__ == "__main__":
    main()
