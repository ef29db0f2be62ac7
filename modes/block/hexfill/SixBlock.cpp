/*
 * Drives one cell's images, body and messages around its index: -1 is an obstacle, 0 an empty
 * cell, and a positive number the piece covering it. Init puts the cell at rest and AddForce
 * releases it, after which Init has to run again before the cell is reused. Touches are sent out
 * for covered cells and contacts for empty ones, and only while a listener is present.
 */
#include "modes/block/hexfill/SixBlock.h"

#include "framework/events/MessageSignatures.h"
#include "framework/events/Messenger.h"

void SixBlock::Init(const engine::SpritePtr& sprite, engine::Color color, int w_, int h_, int index_) {
    // After a pass animation the body may still be dynamic and moving, so it is stopped and taken
    // out of the simulation.
    if (auto* rb = _rigidbody2D.Get()) {
        rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
        rb->SetSimulated(false);
        rb->SetVelocity({});
        rb->SetAngularVelocity(0);
    }
    w = w_;
    h = h_;
    index = index_;
    if (auto* c = _content.Get()) {
        c->SetSprite(sprite);
        c->SetColor(color);
    }
    if (auto* f = _fill.Get()) {
        // The fill may have been left on the effect panel by AddForce; it comes back to this cell
        // with its offset and turn cleared.
        f->gameObject()->SetParent(gameObject(), false);
        f->transform().SetLocalPosition({0, 0, 0});
        f->transform().SetLocalEulerZ(0);
        f->gameObject()->SetActive(false);
    }
    if (auto* t = _tip.Get()) {
        t->gameObject()->SetActive(false);
        // Drawn above the fill.
        t->transform().SetAsLastSibling();
    }
}

void SixBlock::SetFill(engine::Color color) {
    if (auto* f = _fill.Get()) {
        f->SetColor(color);
        f->gameObject()->SetActive(true);
    }
}

void SixBlock::ClearFill() {
    if (auto* f = _fill.Get()) f->gameObject()->SetActive(false);
}

void SixBlock::SetTip(engine::Color color) {
    if (auto* t = _tip.Get()) {
        // The image keeps its own alpha and takes only the hue, so the highlight stays as
        // transparent as it was.
        t->SetColor({color.r, color.g, color.b, t->color().a});
        t->gameObject()->SetActive(true);
    }
}

void SixBlock::ClearTip() {
    if (auto* t = _tip.Get()) t->gameObject()->SetActive(false);
}

void SixBlock::SetIndex(int index_) {
    // The test reads the old index, not the new one: passing 3 turns an empty cell into 3 but
    // leaves an obstacle at -1. Only Init can change an obstacle.
    if (index != -1) index = index_;
}

void SixBlock::AddForce(engine::Vector2 force, float torque) {
    if (auto* rb = _rigidbody2D.Get()) {
        // The body has to be dynamic and simulated before the impulses below, as a kinematic body
        // does not react to forces.
        rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
        rb->SetSimulated(true);
        rb->SetGravityScale(2);
    }
    if (auto* f = _fill.Get(); f && _effectPanel)
        f->gameObject()->SetParent(_effectPanel->gameObject(), true);
    ClearTip();
    if (auto* rb = _rigidbody2D.Get()) {
        rb->AddForce(force, engine::ForceMode2D::Impulse);
        rb->AddTorque(torque, engine::ForceMode2D::Impulse);
    }
}

void SixBlock::OnPointerDown(engine::PointerEventData&) {
    // Heard while the page's controller is enabled; a cell left behind by a closing page says nothing.
    if (index > 0 && Messenger<int>::CheckListener(MessageDefines::SixFillBlockDown))
        Messenger<int>::Broadcast<MessageDefines::SixFillBlockDown>(index);
}

void SixBlock::Report(engine::Collider2D* other) {
    // Only the dragged piece's hexagons carry an image beside their collider.
    if (index != 0 || !other || !other->GetComponent<engine::Image>()) return;
    if (!Messenger<int, int>::CheckListener(MessageDefines::SixFillRequirementTriggerStay)) return;
    Messenger<int, int>::Broadcast<MessageDefines::SixFillRequirementTriggerStay>(w, h);
}

void SixBlock::OnTriggerExit2D(engine::Collider2D* other) {
    // A cell covered during the overlap sends no exit, so a listener cannot count on one for every
    // contact reported.
    if (index != 0) return;
    // A hexagon that is gone was the dragged piece's all the same.
    if (other && !other->GetComponent<engine::Image>()) return;
    if (!Messenger<int, int>::CheckListener(MessageDefines::SixFillRequirementTriggerExit)) return;
    Messenger<int, int>::Broadcast<MessageDefines::SixFillRequirementTriggerExit>(w, h);
}
