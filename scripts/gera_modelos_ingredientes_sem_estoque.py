#!/usr/bin/env python3
"""Writes the feed mill's shortage template (fabIngredienteSemEstoque.rtm) into share/reports:
what a production that would leave a stock below zero lacks. Run from the repository root."""
import modelos_comum as comum
from modelos_comum import NEGRITO, campo, grava, rotulo

QTD = "#,##0.000"


def linha(nome, topo, larg=190):
    return comum.linha(nome, 0, topo, larg)


COLUNAS = [  # name, caption, column, left, width, number
    ("Tipo", "Tipo", "Tipo", 2, 22, False),
    ("cdProduto", "Código", "cdProduto", 25, 14, False),
    ("nmProduto", "Produto", "nmProduto", 40, 68, False),
    ("Necessario", "Necessário", "Necessario", 109, 26, True),
    ("Estoque", "Estoque", "Estoque", 136, 26, True),
    ("Falta", "Falta", "Falta", 163, 26, True),
]


def modelo():
    cab = [rotulo("Titulo", "Itens sem estoque", 0, 3.8, 190, 7, alinhamento="centro", fonte={"tamanho": 13, "negrito": True}),
           rotulo("Subtitulo", "Não existe estoque suficiente para esta produção.", 0, 11.5, 190, 5, alinhamento="centro"),
           linha("lnCabecalho", 19)]
    det = []
    for nome, titulo, col, esq, larg, numero in COLUNAS:
        extra = {"alinhamento": "direita"} if numero else {}
        cab.append(rotulo("lb" + nome, titulo, esq, 21, larg, fonte=NEGRITO, **extra))
        c = campo("ppDB" + nome, col, esq, 0, larg, **extra)
        if numero:
            c["formato"] = QTD
        det.append(c)
    cab.append(linha("lnColunas", 27))
    return comum.modelo("Itens sem estoque", {"nome": "BandaCabecalho", "altura": 29, "componentes": cab},
                        {"nome": "BandaDetalhe", "altura": 5, "componentes": det}, "retrato")


grava("fabIngredienteSemEstoque.rtm", modelo())
